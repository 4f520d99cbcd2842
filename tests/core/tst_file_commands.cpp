#include "full_file_system.h"
#include "program_fixture.h"

#include "image/channel_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

const QString Fixture2 = QStringLiteral(KP7Z_TEST_DATA "/two_channels.DAT");

const QString OfferToSave = QStringLiteral("信道表已修改但尚未保存。是否先保存？");
const QString OfferToSaveEnglish =
    QStringLiteral("The channel table has changes that have not been saved. Save them first?");
const QString ConfirmNew = QStringLiteral("所有信道的数据将被清除！");

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

struct Fixture : ProgramFixture
{
    Fixture() { program.startUp(0, 0); }

    QTemporaryDir folder;
    QSignalSpy captions{&model, &MainWindowModel::windowCaptionChanged};

    QString path(const char *name) const { return folder.filePath(QLatin1String(name)); }
    void open(const QString &file)
    {
        user.openNames = {file};
        model.openCommand();
    }
    void save(const QString &file)
    {
        user.saveNames = {file};
        model.saveCommand();
    }
    // The end of a round of the event loop, where the program checks what the round changed.
    static void settle() { QCoreApplication::sendPostedEvents(); }
    QStringList asked() const
    {
        QStringList texts;
        for (const ScriptedUser::Question &question : user.asked)
            texts.append(question.text);
        return texts;
    }
    QStringList row(int channel) const
    {
        QStringList cells;
        for (int column = 1; column <= 8; ++column)
            cells.append(state.channels.textMatrix(channel, column));
        return cells;
    }
};

} // namespace

class TestFileCommands : public QObject
{
    Q_OBJECT
private slots:
    void openingTheFixtureFillsTheProgram()
    {
        Fixture f;
        // A different band with channels in use: opening asks nothing about the band (only
        // whether to save the edits first) and replaces the rows.
        f.model.selectBand(5);
        f.state.channels.setTextMatrix(5, 1, QStringLiteral("150.00000"));
        f.user.answers = {MessageButton::No}; // not saved first
        f.open(Fixture2);
        QCOMPARE(f.user.filters, QStringList{QStringLiteral("KP-7Z(*.DAT)")});
        QCOMPARE(f.user.asked.size(), 1);
        QCOMPARE(f.state.band.Band, 0);
        QCOMPARE(f.row(1), (QStringList{"446.00625", "D023N", "446.00625", "88.5", "高", "关闭",
                                        "宽带", "有"}));
        QCOMPARE(f.row(2), (QStringList{"435.12500", "关闭", "438.12500", "D754I", "低", "载波",
                                        "窄带", "无"}));
        QCOMPARE(f.row(5), QStringList(8, QString()));
        QCOMPARE(f.state.functions[FunctionSetting::VoicePrompt], 2);
        QCOMPARE(f.state.functions[FunctionSetting::TxTimeout], 39);
        QCOMPARE(f.state.functions[FunctionSetting::SquelchLevel], 5);
        const Stores &stores = f.state.stores;
        QCOMPARE(stores.KeyPf1, 4);
        QCOMPARE(stores.dtmfMemories[0], QStringLiteral("1203"));
        QCOMPARE(stores.options.entry(OptionEntry::ScanRxResumeDelay), QStringLiteral("300"));
        QCOMPARE(stores.embedded.EmbeddedLine1, QStringLiteral("HELLO"));
        QCOMPARE(f.captions.count(), 1);
        QCOMPARE(f.captions.last()[0].toString(),
                 QStringLiteral("KP-7Z-") + QDir::toNativeSeparators(Fixture2));
    }

    void savingGivesTheFixtureBackByteForByte()
    {
        Fixture f;
        f.open(Fixture2);
        const QString first = f.path("first.DAT");
        const QString second = f.path("second.DAT");
        f.save(first);
        f.save(second);
        QCOMPARE(contents(first).size(), 853);
        QCOMPARE(contents(first), contents(Fixture2));
        QCOMPARE(contents(second), contents(first));
        QCOMPARE(f.captions.count(), 3); // the open, then each save
        QCOMPARE(f.captions.last()[0].toString(),
                 QStringLiteral("KP-7Z-") + QDir::toNativeSeparators(second));
    }

    void saveOverALongerFileLeavesExactly853Bytes()
    {
        Fixture f;
        const QString target = f.path("long.DAT");
        QVERIFY(writeFile(target, QByteArray(2000, 'x')));
        f.user.answers = {MessageButton::Yes};
        f.save(target);
        QCOMPARE(f.user.asked.size(), 1);
        QCOMPARE(f.user.asked[0].text, QStringLiteral("该文件已存在，是否覆盖？"));
        QCOMPARE(f.user.asked[0].style, MessageStyle::YesNo | MessageStyle::IconQuestion);
        QCOMPARE(contents(target).size(), 853);
    }

    void answeringNoAsksForAnotherName()
    {
        Fixture f;
        const QString existing = f.path("keep.DAT");
        QVERIFY(writeFile(existing, QByteArrayLiteral("old contents")));
        f.user.saveNames = {existing, QString()}; // No, then Cancel in the dialog shown again
        f.user.answers = {MessageButton::No};
        f.model.saveCommand();
        QCOMPARE(f.user.filters.size(), 2);
        QCOMPARE(contents(existing), QByteArrayLiteral("old contents"));
        QCOMPARE(f.captions.count(), 0);
    }

    void refusedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QByteArray good = contents(Fixture2);
        QTest::newRow("another tag")
            << QByteArray("QZR82") + good.mid(5) << "文件类型不对，无法打开。";
        QTest::newRow("text file") << QByteArray("hello world\n") << "文件类型不对，无法打开。";
        QTest::newRow("820 bytes") << good.left(820) << "文件类型不对，无法打开。";
        QTest::newRow("empty") << QByteArray() << "文件类型不对，无法打开。";
    }
    void refusedFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        Fixture f;
        f.state.channels.setTextMatrix(3, 1, QStringLiteral("440.00000"));
        f.model.setFunctionSetting(FunctionSetting::Beep, 0);
        const QString file = f.path("bad.DAT");
        QVERIFY(writeFile(file, bytes));
        f.user.answers = {MessageButton::No}; // not saved first
        f.open(file);
        QCOMPARE(f.user.asked.size(), 2);
        QCOMPARE(f.user.asked[1].text, message);
        QCOMPARE(f.user.asked[1].style, MessageStyle::OkOnly);
        QCOMPARE(f.state.channels.textMatrix(3, 1), QStringLiteral("440.00000"));
        QCOMPARE(f.state.functions[FunctionSetting::Beep], 0);
    }

    void shortestUsableFileOpens()
    {
        Fixture f;
        const QString file = f.path("short.DAT");
        QVERIFY(writeFile(file, contents(Fixture2).left(821)));
        f.open(file);
        QVERIFY(f.user.asked.isEmpty());
        QCOMPARE(f.state.stores.embedded.EmbeddedLine1, QStringLiteral("HELLO"));
    }

    void failuresAreReportedInTheCurrentLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("saving");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        const QString missing = QStringLiteral("no/such/folder/file.DAT");
        // Longer than any file name the system takes: a reason without a text of ours.
        const QString tooLong = QString(300, QLatin1Char('n')) + QStringLiteral(".DAT");
        QTest::newRow("unreadable, simplified")
            << 0 << false << missing << "无法读取文件：文件或文件夹不存在";
        QTest::newRow("unreadable, english")
            << 1 << false << missing << "The file cannot be read: No such file or directory";
        QTest::newRow("unwritable, english")
            << 1 << true << missing << "The file cannot be saved: No such file or directory";
        QTest::newRow("unwritable, simplified")
            << 0 << true << missing << "无法保存文件：文件或文件夹不存在";
        QTest::newRow("unwritable, traditional")
            << 2 << true << missing << "無法保存文件：文件或文件夾不存在";
        QTest::newRow("a directory, simplified")
            << 0 << false << QString() << "无法读取文件：这是一个文件夹";
        QTest::newRow("reason without a text, simplified: left out")
            << 0 << true << tooLong << "无法保存文件。";
        QTest::newRow("reason without a text, english: left out")
            << 1 << false << tooLong << "The file cannot be read.";
    }
    void failuresAreReportedInTheCurrentLanguage()
    {
        QFETCH(int, language);
        QFETCH(bool, saving);
        QFETCH(QString, file);
        QFETCH(QString, message);
        Fixture f;
        f.state.LanguageMode = language;
        const QString path = f.folder.filePath(file);
        if (saving)
            f.save(path);
        else
            f.open(path);
        QCOMPARE(f.user.asked.size(), 1);
        QCOMPARE(f.user.asked[0].text, message);
        QCOMPARE(f.user.asked[0].style, MessageStyle::OkOnly | MessageStyle::IconStop);
        QCOMPARE(f.captions.count(), 0);
    }

    // The title follows the table: it names the file last saved or opened, and none after New.
    void titleNamesTheFileTheTableCameFrom_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("then");
        QTest::addColumn<QString>("title");
        QTest::newRow("open another file") << 0 << "open"
                                           << "KP-7Z-" + QDir::toNativeSeparators(Fixture2);
        QTest::newRow("new, simplified") << 0 << "new"
                                         << "KP-7Z 对讲机编程软件 V1.00";
        QTest::newRow("new, english") << 1 << "new"
                                      << "KP-7Z Radio Software V1.00";
        QTest::newRow("new, traditional keeps the simplified title")
            << 2 << "new"
            << "KP-7Z 对讲机编程软件 V1.00";
    }
    void titleNamesTheFileTheTableCameFrom()
    {
        QFETCH(int, language);
        QFETCH(QString, then);
        QFETCH(QString, title);
        Fixture f;
        f.state.LanguageMode = language;
        f.save(f.path("saved.DAT"));
        if (then == QLatin1String("open")) {
            f.open(Fixture2);
        } else {
            f.user.answers = {MessageButton::Ok};
            f.model.newCommand();
        }
        QCOMPARE(f.captions.count(), 2);
        QCOMPARE(f.captions.last()[0].toString(), title);
    }

    void titleStaysWhenNothingIsReplaced()
    {
        Fixture f;
        f.save(f.path("saved.DAT"));
        const QString bad = f.path("bad.DAT");
        QVERIFY(writeFile(bad, QByteArrayLiteral("hello world\n")));
        f.open(bad);
        f.user.answers = {MessageButton::Cancel};
        f.model.newCommand();
        QCOMPARE(f.captions.count(), 1);
    }

    void failedSavesKeepTheTargetAndTheCaption_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("message");
        QTest::newRow("full disk") << "full disk"
                                   << "无法保存文件：磁盘空间不足";
        QTest::newRow("named pipe") << "fifo"
                                    << "无法保存文件：这不是普通文件";
    }
    void failedSavesKeepTheTargetAndTheCaption()
    {
        QFETCH(QString, target);
        QFETCH(QString, message);
        Fixture f;
        FullFileSystem disk;
        QString path = f.path("target.DAT");
        if (target == QLatin1String("full disk")) {
            if (!disk.isMounted())
                QSKIP(FullFileSystem::skipReason());
            path = disk.filePath(QStringLiteral("target.DAT"));
            QVERIFY(writeFile(path, "old contents"));
            QVERIFY(disk.fill());
        } else {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        }
        f.user.answers = {MessageButton::Yes};
        f.save(path);
        QCOMPARE(f.user.asked.size(), 2);
        QCOMPARE(f.user.asked[1].text, message);
        QCOMPARE(f.user.asked[1].style, MessageStyle::OkOnly | MessageStyle::IconStop);
        QCOMPARE(f.captions.count(), 0);
        if (target == QLatin1String("full disk"))
            QCOMPARE(contents(path), QByteArray("old contents"));
        else
            QVERIFY(QFileInfo(path).isFile() == false && QFileInfo::exists(path));
    }

    void cancellingDoesNothing()
    {
        Fixture f;
        f.model.openCommand();
        f.model.saveCommand();
        QVERIFY(f.user.asked.isEmpty());
        QCOMPARE(f.captions.count(), 0);
        QVERIFY(f.state.band.BandChangeSilent);
    }

    // Channel 4 holds an edit (or, unedited, came from a file); the command asks whether to save
    // it first when it is unsaved, and replaces the table only when the user lets it.
    void unsavedEditsAreOfferedForSaving_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("nameGiven"); // the save dialog gives a file name
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<bool>("saved");
        const int yes = MessageButton::Yes, no = MessageButton::No;
        const int cancel = MessageButton::Cancel;
        QTest::newRow("open, nothing unsaved: no question")
            << "open" << 0 << false << 0 << false << QStringList{} << true << false;
        QTest::newRow("open, yes: saves, then opens")
            << "open" << 0 << true << yes << true << QStringList{OfferToSave} << true << true;
        QTest::newRow("open, yes but the save dialog is cancelled: opens nothing")
            << "open" << 0 << true << yes << false << QStringList{OfferToSave} << false << false;
        QTest::newRow("open, no: opens without saving")
            << "open" << 0 << true << no << false << QStringList{OfferToSave} << true << false;
        QTest::newRow("open, cancel: opens nothing")
            << "open" << 0 << true << cancel << false << QStringList{OfferToSave} << false << false;
        QTest::newRow("open, english, no") << "open" << 1 << true << no << false
                                           << QStringList{OfferToSaveEnglish} << true << false;
        QTest::newRow("new, nothing unsaved: only the clearing confirmation")
            << "new" << 0 << false << int(MessageButton::Ok) << false << QStringList{ConfirmNew}
            << true << false;
        QTest::newRow("new, yes: one question, saves, then clears")
            << "new" << 0 << true << yes << true << QStringList{OfferToSave} << true << true;
        QTest::newRow("new, yes but the save dialog is cancelled: keeps the table")
            << "new" << 0 << true << yes << false << QStringList{OfferToSave} << false << false;
        QTest::newRow("new, no: one question, clears")
            << "new" << 0 << true << no << false << QStringList{OfferToSave} << true << false;
        QTest::newRow("new, cancel: keeps the table")
            << "new" << 0 << true << cancel << false << QStringList{OfferToSave} << false << false;
    }
    void unsavedEditsAreOfferedForSaving()
    {
        QFETCH(QString, command);
        QFETCH(int, language);
        QFETCH(bool, edited);
        QFETCH(int, answer);
        QFETCH(bool, nameGiven);
        QFETCH(QStringList, questions);
        QFETCH(bool, replaced);
        QFETCH(bool, saved);
        Fixture f;
        f.state.LanguageMode = language;
        fillChannel(f.table, 4, language);
        if (!edited)
            f.program.markUnmodified();
        const MemoryImage edits = f.program.encode();
        const QString target = f.path("saved.DAT");
        if (answer)
            f.user.answers = {answer};
        if (nameGiven)
            f.user.saveNames = {target};
        if (command == QLatin1String("open")) {
            f.open(Fixture2);
            // The file is asked for only once the edits are dealt with.
            QCOMPARE(f.user.openNames.isEmpty(), replaced);
        } else {
            f.model.newCommand();
        }
        QCOMPARE(f.asked(), questions);
        for (const ScriptedUser::Question &question : std::as_const(f.user.asked)) {
            if (question.text == OfferToSave || question.text == OfferToSaveEnglish) {
                QCOMPARE(question.style, MessageStyle::YesNoCancel | MessageStyle::IconExclamation);
                QCOMPARE(question.title, QString());
            }
        }
        QCOMPARE(f.table.isInUse(4), !replaced);
        QCOMPARE(QFileInfo::exists(target), saved);
        if (saved)
            QCOMPARE(ChannelFile::read(target).image, edits);
        QCOMPARE(f.program.isModified(), edited && !replaced);
    }

    void savedOpenedClearedOrWrittenWorkIsNoLongerUnsaved_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("saved") << "save";
        QTest::newRow("another file opened") << "open";
        QTest::newRow("cleared by New") << "new";
        QTest::newRow("replaced by a radio read") << "decode";
        QTest::newRow("written to a radio") << "mark";
    }
    void savedOpenedClearedOrWrittenWorkIsNoLongerUnsaved()
    {
        QFETCH(QString, action);
        Fixture f;
        fillChannel(f.table, 2);
        f.settle();
        QVERIFY(f.program.isModified());
        QCOMPARE(f.captions.count(), 1);
        QVERIFY(f.captions.last()[0].toString().startsWith(QLatin1Char('*')));
        QSignalSpy modified(&f.program, &Program::modifiedChanged);
        f.user.answers = {MessageButton::No};
        if (action == QLatin1String("save"))
            f.save(f.path("saved.DAT"));
        else if (action == QLatin1String("open"))
            f.open(Fixture2);
        else if (action == QLatin1String("new"))
            f.model.newCommand();
        else if (action == QLatin1String("decode"))
            QVERIFY(f.program.decode(ChannelFile::read(Fixture2).image));
        else
            f.program.markUnmodified();
        QVERIFY(!f.program.isModified());
        QCOMPARE(modified.count(), 1);
        QCOMPARE(modified[0][0].toBool(), false);
        QVERIFY(!f.captions.last()[0].toString().startsWith(QLatin1Char('*')));
        f.settle();
        QVERIFY(!f.program.isModified());
        QCOMPARE(modified.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestFileCommands)
#include "tst_file_commands.moc"
