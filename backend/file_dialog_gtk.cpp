/*
 * Shows GTK file choosers for opening and saving without blocking the caller: the dialog stays up
 * while frames go on, and the chosen path reaches the caller's callback later through the
 * main-thread queue. One dialog may be up at a time, and its widget and callback are held in
 * file-level variables shared by the open, save, response and destroy paths. Whichever path ends a
 * dialog clears these variables first, so a question is answered at most once. An empty path means
 * cancelled. Nothing opens until setFileDialogsAvailable has been called with true.
 */
#include "app/file_dialog.h"

#include "app/application_log.h"
#include "app/state.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <atomic>
#include <cctype>

namespace Utility::FileSystem {

namespace {

// Only this flag is atomic. The dialog, its answer and the parent window have no lock, so they
// must stay on the thread that runs GTK.
std::atomic<bool> g_available{false};

// The casts keep bytes above 127, as in UTF-8 text, from reaching isspace as negative values,
// which is undefined. A string of spaces ends with b == e and gives an empty one.
std::string trim(const std::string& s)
{
    size_t b = 0;
    size_t e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

// A filter named "Data" with "csv,txt" is labelled "Data (csv,txt)"; with "*" or no extensions it
// keeps the bare name. The chooser takes over each filter's floating reference, so none is freed
// here.
void addFilters(GtkFileChooser* chooser, const std::vector<FileFilter>& filters)
{
    for (const auto& [name, extensions] : filters)
    {
        GtkFileFilter* filter = gtk_file_filter_new();
        std::string label = name;
        if (!extensions.empty() && extensions != "*")
            label += " (" + extensions + ")";
        gtk_file_filter_set_name(filter, label.c_str());
        for (const auto& pattern : filterPatterns(extensions))
            gtk_file_filter_add_pattern(filter, pattern.c_str());
        gtk_file_chooser_add_filter(chooser, filter);
    }
}

// The one dialog up (the application has one main window) and its answer.
GtkWidget*   g_dialog = nullptr;
DialogAnswer g_answer;
// X11 id of the main window, 0 when there is none to attach to.
unsigned long g_parent = 0;

// Queues the callback instead of calling it, so it runs outside GTK's signal handling and may
// itself open another dialog. Without a callback the path is dropped.
void deliver(DialogAnswer answer, std::string path)
{
    if (answer)
        Application::postToMainThread([answer = std::move(answer), path = std::move(path)] { answer(path); });
}

// Any response but accept, closing the window included, leaves the path empty, as does a choice
// that has no local file name.
void onResponse(GtkDialog* dialog, gint response, gpointer)
{
    std::string path;
    if (response == GTK_RESPONSE_ACCEPT)
        if (gchar* file = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog)))
        {
            path = file;
            g_free(file);
        }
    // The globals are cleared before the destroy call because that call emits "destroy": onDestroy
    // then finds another g_dialog and returns, and the answer is not delivered twice.
    DialogAnswer answer = std::move(g_answer);
    g_answer = nullptr;
    g_dialog = nullptr;
    gtk_widget_destroy(GTK_WIDGET(dialog));
    deliver(std::move(answer), std::move(path));
}

// The dialog went without answering (closed by the desktop, destroyed):
// its question counts as cancelled, and the next one may open.
void onDestroy(GtkWidget* widget, gpointer)
{
    if (g_dialog != widget)
        return;
    DialogAnswer answer = std::move(g_answer);
    g_answer = nullptr;
    g_dialog = nullptr;
    deliver(std::move(answer), std::string());
}

// Another dialog is up: it comes to the front instead. One no longer shown
// holds nothing: it goes, answered as cancelled.
bool raiseOpenDialog()
{
    if (!g_dialog)
        return false;
    if (!gtk_widget_get_visible(g_dialog))
    {
        gtk_widget_destroy(g_dialog); // onDestroy answers and forgets it
        return false;
    }
    gtk_window_present(GTK_WINDOW(g_dialog));
    return true;
}

// Takes charge of a finished dialog. The caller must have dealt with an earlier one through
// raiseOpenDialog, since both globals are overwritten here.
bool show(GtkWidget* dialog, DialogAnswer answer)
{
    g_dialog = dialog;
    g_answer = std::move(answer);
    g_signal_connect(dialog, "response", G_CALLBACK(onResponse), nullptr);
    g_signal_connect(dialog, "destroy", G_CALLBACK(onDestroy), nullptr);
    // Above the main window, which is no GTK window: its X11 window is the
    // dialog's transient parent.
    gtk_widget_realize(dialog);
    // The dialog has a GdkWindow only once realized. The foreign wrapper works on X11 alone; on
    // another display, or without a parent, the dialog opens unattached.
    GdkDisplay* display = gtk_widget_get_display(dialog);
    if (g_parent && GDK_IS_X11_DISPLAY(display))
        if (GdkWindow* parent = gdk_x11_window_foreign_new_for_display(display, g_parent))
        {
            gdk_window_set_transient_for(gtk_widget_get_window(dialog), parent);
            g_object_unref(parent);
        }
    gtk_window_present(GTK_WINDOW(dialog));
    return true;
}

} // namespace

// Turns a comma-separated list into GTK patterns: " .csv, TXT" gives "*.[cC][sS][vV]" and
// "*.[tT][xX][tT]". Spaces, one leading dot and empty items are dropped. A "*" anywhere makes the
// whole result "*", and so does a list with no usable item.
std::vector<std::string> filterPatterns(const std::string& extensions)
{
    std::vector<std::string> patterns;
    size_t start = 0;
    // With <=, an empty list or a trailing comma still gets one pass over an empty item, which
    // leaves through the break below.
    while (start <= extensions.size())
    {
        size_t comma = extensions.find(',', start);
        std::string ext = trim(extensions.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (!ext.empty() && ext[0] == '.')
            ext.erase(0, 1);
        if (ext == "*")
            return {"*"};
        if (!ext.empty())
        {
            // GTK patterns are case-sensitive; match either case.
            std::string pattern = "*.";
            for (char c : ext)
            {
                if (std::isalpha(static_cast<unsigned char>(c)))
                {
                    pattern += '[';
                    pattern += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                    pattern += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                    pattern += ']';
                }
                else if (c == '[' || c == ']' || c == '*' || c == '?')
                {
                    pattern += '[';
                    pattern += c;
                    pattern += ']';
                }
                else
                    pattern += c;
            }
            patterns.push_back(pattern);
        }
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    if (patterns.empty())
        patterns.push_back("*");
    return patterns;
}

bool fileDialogsAvailable()
{
    return g_available.load();
}

// Turning the dialogs off closes an open one without running its callback: both globals are
// cleared before the destroy, so onDestroy has nothing to deliver.
void setFileDialogsAvailable(bool available, unsigned long parentWindow)
{
    if (!available && g_dialog)
    {
        GtkWidget* dialog = g_dialog;
        g_dialog = nullptr;
        g_answer = nullptr;
        gtk_widget_destroy(dialog);
    }
    g_parent = available ? parentWindow : 0;
    g_available.store(available);
}

// Builds, realizes and measures a chooser that is never shown, so that first-use work is done
// before a user asks for a dialog. It bypasses g_dialog, so fileDialogOpen() stays false. The loop
// then handles the events this left, without waiting for new ones.
void warmFileDialogs()
{
    if (!fileDialogsAvailable())
        return;
    GtkWidget* dialog = gtk_file_chooser_dialog_new("Open File", nullptr, GTK_FILE_CHOOSER_ACTION_OPEN, "_Cancel",
        GTK_RESPONSE_CANCEL, "_Open", GTK_RESPONSE_ACCEPT, nullptr);
    gtk_widget_realize(dialog);
    GtkRequisition size;
    gtk_widget_get_preferred_size(dialog, nullptr, &size);
    gtk_widget_destroy(dialog);
    while (gtk_events_pending())
        gtk_main_iteration_do(FALSE);
}

bool fileDialogOpen()
{
    return g_dialog != nullptr;
}

// True means a dialog is up and the callback will follow. On false the callback passed in is
// dropped uncalled, also when an earlier dialog was merely brought to the front.
bool fileOpenDialog(const std::string& defaultPath, const std::vector<FileFilter>& filters, DialogAnswer answer)
{
    if (!fileDialogsAvailable())
    {
        Application::logError("File dialog: no display for the open dialog\n");
        return false;
    }
    if (raiseOpenDialog())
        return false;
    GtkWidget* dialog = gtk_file_chooser_dialog_new("Open File", nullptr, GTK_FILE_CHOOSER_ACTION_OPEN, "_Cancel",
        GTK_RESPONSE_CANCEL, "_Open", GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    // A folder is opened and an existing file is preselected; a path that does not exist is
    // ignored and GTK picks the starting folder.
    if (!defaultPath.empty())
    {
        if (g_file_test(defaultPath.c_str(), G_FILE_TEST_IS_DIR))
            gtk_file_chooser_set_current_folder(chooser, defaultPath.c_str());
        else if (g_file_test(defaultPath.c_str(), G_FILE_TEST_EXISTS))
            gtk_file_chooser_set_filename(chooser, defaultPath.c_str());
    }
    addFilters(chooser, filters);
    return show(dialog, std::move(answer));
}

bool fileSaveDialog(const std::string& defaultName, const std::vector<FileFilter>& filters, DialogAnswer answer)
{
    if (!fileDialogsAvailable())
    {
        Application::logError("File dialog: no display for the save dialog\n");
        return false;
    }
    if (raiseOpenDialog())
        return false;
    GtkWidget* dialog = gtk_file_chooser_dialog_new("Save File", nullptr, GTK_FILE_CHOOSER_ACTION_SAVE, "_Cancel",
        GTK_RESPONSE_CANCEL, "_Save", GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    // GTK asks about replacing an existing file before it sends the accept response, so a path
    // that arrives has already been confirmed.
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    if (!defaultName.empty())
        gtk_file_chooser_set_current_name(chooser, defaultName.c_str());
    addFilters(chooser, filters);
    return show(dialog, std::move(answer));
}

} // namespace Utility::FileSystem
