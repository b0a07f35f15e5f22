#pragma once
// An undoable action of the match, executed and recorded by the CommandManager.
//
// Execute reports whether the action took place: the history keeps only commands that did,
// so every entry stands for one change on the board (one disc) that UnExecute can take back.
class ICommand {
public:
    virtual ~ICommand() = default;

    // Performs the command; false when it was refused and nothing changed.
    virtual bool Execute() = 0;
    // Takes it back; false when that was refused.
    virtual bool UnExecute() = 0;
    // Describes the command for diagnostics.
    virtual void Show() const = 0;
};
