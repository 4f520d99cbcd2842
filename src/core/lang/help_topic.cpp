#include "help_topic.h"

#include "language.h"

#include <QDir>
#include <QFileInfo>

HelpTopic helpTopic(int languageMode, const QString &programFolder)
{
    HelpTopic topic;
    const QString file = QDir(programFolder).filePath(QString::fromUtf16(CompiledHelpFileName));
    // The name is matched exactly, as the file was always spelled; a directory of that name is
    // not a help file.
    if (QFileInfo(file).isFile()) {
        topic.kind = HelpTopic::CompiledHelp;
        topic.path = QFileInfo(file).absoluteFilePath();
        return topic;
    }
    topic.kind = HelpTopic::Manual;
    if (languageMode == Language::English) {
        topic.path = QString::fromUtf16(ManualPageEnglish);
    } else {
        topic.path = QString::fromUtf16(ManualPageChinese);
        topic.toTraditional = languageMode == Language::Traditional;
    }
    return topic;
}
