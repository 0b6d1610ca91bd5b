// Opening a file the user chose. The open never blocks (a FIFO would hold
// the caller until some writer came, a device until it answered), and only
// a regular file is handed back: a reader then knows the file has a size
// and ends.
#pragma once

#include <cstdio>
#include <fstream>
#include <string>

namespace norv {
namespace C {

// Reasons of a refusal besides an errno value.
constexpr int NORV_USER_FILE_FOLDER      = -1;
constexpr int NORV_USER_FILE_NOT_REGULAR = -2;
constexpr int NORV_USER_FILE_LINK        = -3; // another user's link in a shared folder

// A read-only descriptor of the regular file at path (blocking reads again,
// close-on-exec); -1 and *error set (an errno value or one of the codes
// above) otherwise. error may be null.
int norv_user_file_open(const char* path, int* error);

// The same as a stdio stream opened "rb"; null and *error set otherwise.
FILE* norv_user_file_fopen(const char* path, int* error);

// A device (a serial port) opened with `flags` (O_NOFOLLOW added) after the
// path's links are judged as the kernel's protected-links rule judges them,
// whatever the system's setting: a link of another user in a sticky folder
// others may write (such as /tmp) is not followed unless the folder's owner
// owns it too, since it may name a device of that user's choosing. -1 and
// *error set otherwise (NORV_USER_FILE_LINK or an errno value).
int norv_device_open(const char* path, int flags, int* error);

// The reason as a phrase that follows "Could not import FILE: ":
// "it is a folder", "it is not a regular file", "it is reached through
// another user's link in a shared folder" or the system's text.
const char* norv_user_file_error_text(int error);

} // namespace C

// A stream over the regular file at path, opened as norv_user_file_open
// opens it: the stream reads the very file the opener vetted. False with
// *error set (may be null) otherwise; the stream is then closed.
bool openUserFile(std::ifstream& stream, const std::string& path, int* error = nullptr);

} // namespace norv
