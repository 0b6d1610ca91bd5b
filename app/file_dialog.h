// Native open and save dialogs (GTK 3), on the frame thread after Backend
// has initialised GTK. They do not hold the frame loop: a call shows the
// dialog and returns, the loop goes on drawing (and runs GTK's events) while
// it is up, and the answer comes later through the main-thread queue.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Utility::FileSystem {

// A filter: display name and a comma-separated extension list without dots
// ("json,bin"); "*" or an empty list accepts every file.
using FileFilter = std::pair<std::string, std::string>;

// A dialog's answer, on the frame thread: the path chosen, or "" when the
// user cancelled or closed the dialog.
using DialogAnswer = std::function<void(const std::string& path)>;

// Held by whatever asks for a dialog (a page, a view) as a member: the
// answers it guards are dropped once it is gone. A copy is an owner of its
// own (the answers capture the original).
class DialogOwner
{
public:
    DialogOwner() = default;
    DialogOwner(const DialogOwner&) {}
    DialogOwner& operator=(const DialogOwner&) { return *this; }

    // `answer`, run only while this owner lives.
    template<class Answer>
    auto guard(Answer answer) const
    {
        return [alive = std::weak_ptr<const int>(m_alive), answer = std::move(answer)](const auto&... args) {
            if (alive.lock())
                answer(args...);
        };
    }

private:
    std::shared_ptr<const int> m_alive = std::make_shared<const int>(0);
};

// Shows the open dialog over the main window and returns at once; `answer`
// runs later. `defaultPath` is a folder or a file whose folder the dialog
// opens in ("" for none). False when no dialog could be shown, or when one
// is up already (it is raised instead): `answer` never runs then.
bool fileOpenDialog(const std::string& defaultPath, const std::vector<FileFilter>& filters, DialogAnswer answer);

// The same for saving: no default folder, `defaultName` pre-filled, and the
// user is asked before an existing file is overwritten.
bool fileSaveDialog(const std::string& defaultName, const std::vector<FileFilter>& filters, DialogAnswer answer);

// A dialog's signature, for the seams through which tests answer instead.
using FileDialog = std::function<bool(const std::string& defaultPathOrName, const std::vector<FileFilter>& filters,
                                      DialogAnswer answer)>;

// Glob patterns of one filter's extension list: "json, BIN" gives
// {"*.[jJ][sS][oO][nN]", "*.[bB][iI][nN]"}; "*" or "" gives {"*"}.
std::vector<std::string> filterPatterns(const std::string& extensions);

// Whether GTK is initialised (dialogs refuse to run otherwise).
bool fileDialogsAvailable();
// Called by the backend once GTK is up, with the main window (an X11 window
// id) the dialogs stay above, and at shutdown (a dialog still up is closed,
// its answer dropped).
void setFileDialogsAvailable(bool available, unsigned long parentWindow = 0);
// Builds and drops a dialog once, unseen: the first one shown then costs a
// frame no more than the next (the backend calls it behind the loading screen).
void warmFileDialogs();
// Whether a dialog is up (the frame loop then waits on GTK's events too).
bool fileDialogOpen();

} // namespace Utility::FileSystem
