#pragma once
// Replaces a file so that a crash at any moment leaves either the old or the
// new contents, never a mix: write a temporary file beside it, flush it to the
// disk, rename it over the old one, flush the folder.
//
//   if (!engine::WriteFileAtomically(path, text)) { /* old file still intact */ }
//
// Temporary files are named "<file name>.tmp-XXXXXX"; a crash can leave one
// behind, which RemoveStaleTemporaries clears.

#include <filesystem>
#include <string_view>

namespace engine {

// False (with one error line) when the new contents are not safely in place.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents);

// Deletes temporaries of `path` left by an interrupted write.
void RemoveStaleTemporaries(const std::filesystem::path& path);

}  // namespace engine
