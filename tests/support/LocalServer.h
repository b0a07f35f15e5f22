#pragma once
// A TCP server on 127.0.0.1 for network tests: it accepts connections on a free port and
// answers each with a fixed HTTP response, holds it open without a word (a host that hangs), or
// resets it (RST) once the request is in: at once, or after the headers and the first part of
// the body they announce. Stops and joins its thread when destroyed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

class LocalServer {
public:
    enum class Mode { Answer, Hang, Reset, ResetMidBody };

    explicit LocalServer(Mode mode) : mode(mode) {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener, 8);
        socklen_t length = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        thread = std::thread([this] { Serve(); });
    }
    ~LocalServer() {
        stopping = true;
        thread.join();
        for (int client : clients) ::close(client);
        ::close(listener);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

private:
    void Serve() {
        while (!stopping) {
            pollfd waiting{listener, POLLIN, 0};
            if (::poll(&waiting, 1, 50) <= 0) continue;
            const int client = ::accept(listener, nullptr, nullptr);
            if (client < 0) continue;
            if (mode == Mode::Hang) {
                clients.push_back(client);
                continue;
            }
            char request[2048];
            (void)::recv(client, request, sizeof request, 0);
            if (mode == Mode::Answer) {
                Send(client, "HTTP/1.0 204 No Content\r\nContent-Length: 0\r\n\r\n");
                ::close(client);
                continue;
            }
            if (mode == Mode::ResetMidBody)
                Send(client, "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: 100000\r\n\r\n" +
                                 std::string(1000, 'p'));
            // Closing with a zero linger time sends RST instead of the orderly FIN.
            const linger abort{1, 0};
            ::setsockopt(client, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
            ::close(client);
        }
    }

    static void Send(int client, const std::string& bytes) {
        (void)::send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }

    Mode mode;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::vector<int> clients;
    std::thread thread;
};
