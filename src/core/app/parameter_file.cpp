#include "parameter_file.h"

#include "state/file_access.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString FileName = QStringLiteral("parameter");
}

ParameterFile::ParameterFile(const QString &programDir, const QString &userConfigDir)
{
    const QFileInfo program(programDir);
    if (program.isDir() && program.isWritable()) {
        m_path = QDir(programDir).filePath(FileName);
    } else {
        QDir().mkpath(userConfigDir);
        m_path = QDir(userConfigDir).filePath(FileName);
    }
}

ParameterValues ParameterFile::parse(const QByteArray &bytes)
{
    ParameterValues values;
    if (bytes.size() >= 1)
        values.port = quint8(bytes[0]);
    if (bytes.size() >= 2)
        values.language = quint8(bytes[1]);
    if (values.port > MaxPort)
        values.port = 0;
    if (values.language > 2)
        values.language = 0;
    return values;
}

ParameterValues ParameterFile::read() const
{
    QFile file(m_path);
    if (!file.exists()) {
        // The first start leaves an empty file behind until shutdown fills it.
        if (file.open(QIODevice::WriteOnly))
            file.close();
        return {};
    }
    // Read through the checked routine: a device or a pipe in its place must not hold up the
    // start. Only the first two bytes count; no real parameter file comes near the limit.
    const FileAccess::ReadResult contents = FileAccess::read(m_path, 64 * 1024);
    if (contents.failure)
        return {};
    return parse(contents.bytes.left(2));
}

bool ParameterFile::write(const ParameterValues &values) const
{
    const char bytes[2] = {char(quint8(values.port)), char(quint8(values.language))};
    return !FileAccess::save(m_path, QByteArray(bytes, 2));
}
