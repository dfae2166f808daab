#pragma once
// The user's own folders and the program's folders among them, after the
// XDG base-directory and user-dirs conventions. Folders are returned
// without a trailing '/' unless a function says otherwise.

#include <string>

namespace glx {

// The user folder behind a shell-folder name: "AppData" is the
// configuration home ($XDG_CONFIG_HOME, else ~/.config); "Personal", "My
// Pictures" and "My Music" are the documents, pictures and music folders of
// user-dirs.dirs, the home folder when it names none. Empty for any other
// name and when the home folder is unknown.
std::string GetShellFolder(const std::string& value_name);

// GetShellFolder("AppData") + '/' + name; empty when that is unknown.
std::string GetAppDataSubFolder(const std::string& name);

std::string GetMyPicturesFolder();
std::string GetMyMusicFolder();
std::string GetMyDocumentsFolder();

// A private folder of the user for temporary files: name under
// $XDG_RUNTIME_DIR, else under the cache home ($XDG_CACHE_HOME, else
// ~/.cache); created with mode 0700 when missing. Since other users must not
// read or plant files there, an existing folder that is a symbolic link or
// belongs to someone else is refused, and one open to others is closed to
// them. Refusals and failed creations show the system's text in a "System
// Error" box and give the empty string.
std::string GetTempSubFolder(const std::string& name);

// The product's temporary folder: GetTempSubFolder of the product name.
std::string GetTempWorkFolder();

// The product's folder under the configuration home, with a trailing '/'
// when asked (and known).
std::string GetAppDataFolder(bool trailing_backslash);

}  // namespace glx
