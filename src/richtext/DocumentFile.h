#pragma once

#include <QString>

#include <optional>

class QTextCharFormat;
class QTextDocument;

namespace richtext {

class ReadProgress;

// Loads a file as the editor's Open does: RTF when the content is RTF,
// plain text otherwise. Returns the error message when the file cannot be
// opened or read ("Cannot open file "<full path>". <reason>"); doc is then
// untouched. The file is closed before this returns. A read cancelled
// through `progress` leaves doc unfinished.
std::optional<QString> loadDocumentFile(const QString &fileName, QTextDocument &doc,
                                        const QTextCharFormat &defaultFormat,
                                        ReadProgress *progress = nullptr);

} // namespace richtext
