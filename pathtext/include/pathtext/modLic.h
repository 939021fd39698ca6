#pragma once

// Path and file-name utilities over UTF-16 text. Positions are 1-based and held in 16-bit
// signed integers where the legacy rules say so: a value out of range raises error 6
// (Overflow), a search starting below position 1 or a negative count raises error 5.

#include <cstdint>
#include <functional>
#include <string>

#include "pathtext/RuntimeError.h"

namespace modLic {

using pathtext::RuntimeError;

// Returns the token at iPos and moves iPos behind its delimiter (-1 at the end of the text).
// An empty sDelim is replaced by the one-character text of code 0.
std::u16string NextToken(std::int16_t& iPos, const std::u16string& sText, std::u16string& sDelim,
                         const std::u16string& sEncl);

// The folder part of a path, ending in "\" for folder paths.
std::u16string FolderPart(const std::u16string& sPath);

// 1-based position of the last occurrence of sFind in sSource, 0 when there is none.
std::int16_t LastPos(const std::u16string& sSource, const std::u16string& sFind);

// Returns the file name of sFileSpec; overwrites sDrive and sFolder with its drive and folder.
std::u16string SplitFileSpec(const std::u16string& sFileSpec, std::u16string& sDrive,
                             std::u16string& sFolder);

// The text in front of the first ".".
std::u16string FileBaseName(const std::u16string& sFileName);

// The text behind the first ".", upper-cased.
std::u16string FileExtension(const std::u16string& sFileName);

// sFileName with its first "." and all behind it replaced by sExt.
std::u16string ChangeExtension(const std::u16string& sFileName, const std::u16string& sExt);

// Lower-cased and trimmed, with the first character and each one behind "-", ".", " ", "\"
// upper-cased (an "&" in front of such a character is passed over).
std::u16string CapitaliseName(const std::u16string& sName);

// Creates every folder on sFullPath, parent before child, through createFolder, which creates
// exactly one folder and throws on every failure. Failed creations are ignored.
void MakeFolderTree(const std::u16string& sFullPath,
                    const std::function<void(const std::u16string&)>& createFolder);

} // namespace modLic
