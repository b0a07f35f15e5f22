#pragma once
// A forked child for tests that need a second process: the child runs a function and exits with
// its result, without returning into the test framework. A pipe in each direction lets the two
// sides wait for each other. The destructor kills a child that is still running.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <stdexcept>

class ChildProcess {
public:
    explicit ChildProcess(const std::function<int(ChildProcess&)>& body) {
        if (::pipe(toChild_) != 0 || ::pipe(toParent_) != 0) throw std::runtime_error("pipe failed");
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("fork failed");
        // Each side keeps only its own ends, so a side that dies shows up as end-of-file.
        if (pid_ == 0) {
            CloseEnd(toChild_[1]);
            CloseEnd(toParent_[0]);
            int code = 100;
            try {
                code = body(*this);
            } catch (...) {
                code = 101;
            }
            ::_exit(code);
        }
        CloseEnd(toChild_[0]);
        CloseEnd(toParent_[1]);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() {
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        for (int* fd : {&toChild_[0], &toChild_[1], &toParent_[0], &toParent_[1]}) CloseEnd(*fd);
    }

    // In the child.
    void TellParent() { Send(toParent_[1]); }
    bool WaitForParent() { return Receive(toChild_[0]); }
    // In the parent.
    void TellChild() { Send(toChild_[1]); }
    bool WaitForChild() { return Receive(toParent_[0]); }
    void Kill() { ::kill(pid_, SIGKILL); }
    // The raw waitpid status.
    int Wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        reaped_ = true;
        return status;
    }

private:
    static void CloseEnd(int& fd) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    static void Send(int fd) {
        char byte = 1;
        while (::write(fd, &byte, 1) < 0 && errno == EINTR) {
        }
    }
    static bool Receive(int fd) {
        char byte = 0;
        ssize_t got;
        while ((got = ::read(fd, &byte, 1)) < 0 && errno == EINTR) {
        }
        return got == 1;
    }

    int toChild_[2] = {-1, -1};
    int toParent_[2] = {-1, -1};
    pid_t pid_ = -1;
    bool reaped_ = false;
};
