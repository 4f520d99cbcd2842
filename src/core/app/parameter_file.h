#pragma once

#include <QString>

/// What the `parameter` file remembers between runs.
struct ParameterValues
{
    int port = 0;     ///< `CurrentPort`: 1..20, 0 for none
    int language = 0; ///< `LanguageMode` at the end of the last run
};

/// The two-byte `parameter` file: byte 0 the serial port number, byte 1 the language.
///
/// It lives in the program folder when that folder is writable, otherwise (an installed program)
/// in the per-user configuration folder.
class ParameterFile
{
public:
    static constexpr int MaxPort = 20;

    ParameterFile(const QString &programDir, const QString &userConfigDir);

    /// The file in use: in the program folder if it is writable, else in the user folder.
    QString path() const { return m_path; }

    /// Reads the file, creating it empty when it is missing. A missing, short or unreadable file
    /// gives 0 for what it lacks; a port above 20 or a language above 2 counts as 0; bytes beyond
    /// the second are ignored.
    ParameterValues read() const;

    /// Writes the two bytes, replacing the file only once they are safely on disk, so a failed
    /// write keeps the previous contents. Values are stored as single bytes.
    bool write(const ParameterValues &values) const;

    /// Decodes the file contents as `read` does.
    static ParameterValues parse(const QByteArray &bytes);

private:
    QString m_path;
};
