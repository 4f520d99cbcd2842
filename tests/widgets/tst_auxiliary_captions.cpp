/*
 * Checks the caption tables that relabel the main window and its auxiliary windows. Each table is
 * a list of Caption rows naming a control by object name and, for list items and grid headings, an
 * index; shown() reads back what that control displays now, so a test can apply a table and
 * compare row by row. The tests check that each row of the listed tables reaches a control of the
 * right window, that the auxiliary tables are empty for Traditional Chinese and equally long in
 * the other two languages, that the language menu relabels lists of hidden windows while keeping
 * their selection and retitles windows, and that the main window's table leaves a like-named
 * control of an auxiliary window alone.
 */
#include "scripted_user.h"

#include "main_window.h"
#include "window_texts.h"

#include "app/parameter_file.h"
#include "app/program.h"
#include "dialogs/calibration_captions.h"
#include "dialogs/embedded_info_captions.h"
#include "dialogs/key_settings_captions.h"
#include "dialogs/option_functions_captions.h"
#include "dialogs/option_functions_model.h"
#include "dialogs/test_frequency_captions.h"
#include "lang/captions.h"
#include "lang/language.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A started-up main window over a parameter file in a temporary folder; auxiliary() hands out the
// window behind a menu item, named by that item's object name.
struct Fixture
{
    Fixture() { window.startUp(); }

    QTemporaryDir folder;
    ParameterFile parameters{folder.path(), folder.path()};
    ScriptedUser user;
    Program program{user};
    MainWindow window{program, parameters};

    QWidget *auxiliary(const QString &menuItem) const { return window.auxiliaryWindow(menuItem); }
    void choose(const char *menuItem) const
    {
        // The action is used unchecked, so the name must exist.
        window.findChild<QAction *>(QLatin1String(menuItem))->trigger();
    }
};

using Table = QList<Caption> (*)(int);

// A control of `window` itself, not of a window it owns.
template<typename T> T *own(QWidget *window, const QString &name)
{
    // findChildren searches recursively and so also finds controls of windows this one owns;
    // window() sorts those out.
    for (T *control : window->findChildren<T *>(name)) {
        if (control->window() == window)
            return control;
    }
    return nullptr;
}

// What `caption` names as it shows now; a null string when the window has no such control.
QString shown(QWidget *window, const Caption &caption)
{
    // Each kind of caption is read from the control type that carries it.
    switch (caption.kind) {
    case Caption::WindowTitle:
        return window->windowTitle();
    case Caption::Text:
        // A menu, or an item of one, of the main window.
        for (QAction *action : window->findChildren<QAction *>(caption.control))
            return action->text();
        // A menu's own window() is its popup, so a menu counts as this window's when its parent
        // widget belongs here.
        for (QMenu *menu : window->findChildren<QMenu *>(caption.control)) {
            if (menu->parentWidget() && menu->parentWidget()->window() == window)
                return menu->title();
        }
        // The widget kinds are tried in this order, and the first found with the name wins.
        if (auto *label = own<QLabel>(window, caption.control))
            return label->text();
        if (auto *button = own<QAbstractButton>(window, caption.control))
            return button->text();
        if (auto *frame = own<QGroupBox>(window, caption.control))
            return frame->title();
        return QString();
    // An index past the last item gives a null string, which the caller reports as a missing
    // control.
    case Caption::Item:
        if (auto *list = own<QComboBox>(window, caption.control);
            list && caption.index < list->count())
            return list->itemText(caption.index);
        return QString();
    // Headings are read as the text of row 0 of the grid's model, not from a header view.
    case Caption::Heading:
        if (auto *grid = own<QTableView>(window, caption.control);
            grid && grid->model() && caption.index < grid->model()->columnCount())
            return grid->model()->index(0, caption.index).data().toString();
        return QString();
    }
    // Reached only for a kind the switch does not list.
    return QString();
}

} // namespace

class TestAuxiliaryCaptions : public QObject
{
    Q_OBJECT
private slots:
    void everyRowReachesAControlOfItsWindow_data()
    {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<void *>("table");
        QTest::addColumn<int>("language");
        // Each table's function pointer is stored as void * in the test data and cast back to
        // Table in the test; an empty menu item stands for the main window's own table.
        const std::pair<const char *, Table> windows[] = {
            {"mnudebug", calibrationCaptions},    {"mnutestfre", testFrequencyCaptions},
            {"mnudtmf", optionFunctionsCaptions}, {"Key_enactment", keySettingsCaptions},
            {"mnusetin", embeddedInfoCaptions},   {"", form1Captions},
        };
        for (const auto &[menuItem, table] : windows) {
            // Two rows per window, one for Simplified and one for English.
            for (const auto &[language, name] : {std::pair{int(Language::Simplified), "simplified"},
                                                 std::pair{int(Language::English), "english"}}) {
                // Rows are named like "mnudebug english"; the empty item is named "main window".
                QTest::addRow("%s %s", *menuItem ? menuItem : "main window", name)
                    << QString::fromLatin1(menuItem) << reinterpret_cast<void *>(table) << language;
            }
        }
    }

    void everyRowReachesAControlOfItsWindow()
    {
        QFETCH(QString, menuItem);
        QFETCH(void *, table);
        QFETCH(int, language);
        const auto captions = reinterpret_cast<Table>(table);
        Fixture f;
        // The main window's own table where no menu item is named.
        QWidget *window =
            menuItem.isEmpty() ? static_cast<QWidget *>(&f.window) : f.auxiliary(menuItem);
        // auxiliary() must know the menu item, or the test stops here.
        QVERIFY(window);
        const QList<Caption> rows = captions(language);
        QVERIFY(!rows.isEmpty());
        // The other language first, so that every row has something to change.
        applyCaptions(window, captions(1 - language));
        applyCaptions(window, rows);
        for (const Caption &row : rows) {
            const QString text = shown(window, row);
            // A null string means shown() found no such control; an empty but non-null text still
            // counts as reached.
            QVERIFY2(!text.isNull(), qPrintable(QStringLiteral("%1 has no %2 (index %3)")
                                                    .arg(window->objectName(), row.control)
                                                    .arg(row.index)));
            // Each row must show exactly its own text after the table is applied.
            QCOMPARE(text, row.text);
        }
    }

    void tablesOnlyForTheTwoTableLanguages_data()
    {
        QTest::addColumn<void *>("table");
        QTest::newRow("calibration") << reinterpret_cast<void *>(&calibrationCaptions);
        QTest::newRow("test frequencies") << reinterpret_cast<void *>(&testFrequencyCaptions);
        QTest::newRow("optional functions") << reinterpret_cast<void *>(&optionFunctionsCaptions);
        QTest::newRow("key settings") << reinterpret_cast<void *>(&keySettingsCaptions);
        QTest::newRow("embedded information") << reinterpret_cast<void *>(&embeddedInfoCaptions);
    }

    void tablesOnlyForTheTwoTableLanguages()
    {
        QFETCH(void *, table);
        const auto captions = reinterpret_cast<Table>(table);
        // The auxiliary tables give no rows for Traditional Chinese, and the other two languages
        // give the same number of rows.
        QVERIFY(captions(Language::Traditional).isEmpty());
        QCOMPARE(captions(Language::Simplified).size(), captions(Language::English).size());
    }

    void languageMenuRelabelsHiddenWindows_data()
    {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("traditional");
        QTest::addColumn<QString>("simplified");
        // Each row picks a list entry, then switches languages through the menu and expects the
        // same index showing that language's text.
        QTest::newRow("optional functions, return channel")
            << "mnudtmf"
            << "Combo15" << 3 << "priority+Current" << QStringLiteral("優先+當前")
            << QStringLiteral("优先+当前");
        QTest::newRow("optional functions, retrace time none")
            << "mnudtmf"
            << "Combo13" << 0 << "Empty" << QStringLiteral("空") << QStringLiteral("空");
        QTest::newRow("optional functions, PTT ID")
            << "mnudtmf"
            << "Combo4" << 2 << "Both" << QStringLiteral("兩者") << QStringLiteral("两者");
        QTest::newRow("key settings, PF2")
            << "Key_enactment"
            << "Combo2" << 7 << "Scan & Delete temporary" << QStringLiteral("掃描+暫時刪除")
            << QStringLiteral("扫描+暂时删除");
    }

    void languageMenuRelabelsHiddenWindows()
    {
        QFETCH(QString, menuItem);
        QFETCH(QString, list);
        QFETCH(int, selected);
        QFETCH(QString, english);
        QFETCH(QString, traditional);
        QFETCH(QString, simplified);
        Fixture f;
        // Simplified Chinese first, the language the remaining rows end on.
        f.choose("mnuChinese");
        // The main window's own table where no menu item is named.
        QWidget *window =
            menuItem.isEmpty() ? static_cast<QWidget *>(&f.window) : f.auxiliary(menuItem);
        // auxiliary() does not show the window, and it stays hidden through every switch.
        QVERIFY(!window->isVisible());
        auto *combo = own<QComboBox>(window, list);
        QVERIFY(combo);
        combo->setCurrentIndex(selected);

        // English comes twice, once before Traditional and once after it, so a switch back from
        // Traditional is also checked.
        for (const auto &[language, text] : {std::pair{"mnuEnglish", english},
                                             {"mnuChineseF", traditional},
                                             {"mnuEnglish", english},
                                             {"mnuChinese", simplified}}) {
            f.choose(language);
            QCOMPARE(combo->currentIndex(), selected);
            QCOMPARE(combo->currentText(), text);
        }
        QVERIFY(!window->isVisible());
    }

    void languageMenuRetitlesHiddenWindows_data()
    {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("traditional");
        QTest::addColumn<QString>("simplified");
        // The title keeps its Simplified text in Traditional Chinese.
        QTest::newRow("optional functions")
            << "mnudtmf"
            << "Optional Function" << QStringLiteral("可选功能") << QStringLiteral("可选功能");
        QTest::newRow("key settings")
            << "Key_enactment"
            << "Keys Set" << QStringLiteral("键设定") << QStringLiteral("键设定");
        QTest::newRow("embedded information")
            << "mnusetin"
            << "Embedded Information" << QStringLiteral("嵌入信息") << QStringLiteral("嵌入信息");
        // The test frequencies title keeps its Simplified text even in English.
        QTest::newRow("test frequencies")
            << "mnutestfre" << QStringLiteral("测试频率") << QStringLiteral("测试频率")
            << QStringLiteral("测试频率");
        // The calibration title is "Debug" in all three languages.
        QTest::newRow("calibration") << "mnudebug"
                                     << "Debug"
                                     << "Debug"
                                     << "Debug";
    }

    void languageMenuRetitlesHiddenWindows()
    {
        QFETCH(QString, menuItem);
        QFETCH(QString, english);
        QFETCH(QString, traditional);
        QFETCH(QString, simplified);
        Fixture f;
        f.choose("mnuChinese");
        // The main window's own table where no menu item is named.
        QWidget *window =
            menuItem.isEmpty() ? static_cast<QWidget *>(&f.window) : f.auxiliary(menuItem);
        // Each language choice must set the title straight away, with the window never shown.
        for (const auto &[language, title] : {std::pair{"mnuEnglish", english},
                                              {"mnuChineseF", traditional},
                                              {"mnuChinese", simplified}}) {
            f.choose(language);
            QCOMPARE(window->windowTitle(), title);
        }
    }

    // The delay line must match OptionFunctionsModel's text for English and Traditional, differ
    // from the first Simplified text in both, and return to that text when Simplified is chosen
    // again.
    void delayLineFollowsTheLanguage()
    {
        Fixture f;
        f.choose("mnuChinese");
        auto *line = own<QLabel>(f.auxiliary(QStringLiteral("mnudtmf")),
                                 QStringLiteral("LabelDelayProblem"));
        QVERIFY(line);
        const QString simplified = line->text();
        f.choose("mnuEnglish");
        QCOMPARE(line->text(), OptionFunctionsModel::delayProblemText(Language::English));
        QVERIFY(line->text() != simplified);
        f.choose("mnuChineseF");
        QCOMPARE(line->text(), OptionFunctionsModel::delayProblemText(Language::Traditional));
        QVERIFY(line->text() != simplified);
        f.choose("mnuChinese");
        QCOMPARE(line->text(), simplified);
    }

    void mainWindowTableLeavesTheAuxiliaryWindowsAlone()
    {
        // Combo4 of the main window and of the optional functions window share a name.
        Fixture f;
        f.choose("mnuChinese");
        // This is the optional functions window's Combo4; after the switch to English its first
        // two items must carry that window's own texts.
        auto *pttId =
            own<QComboBox>(f.auxiliary(QStringLiteral("mnudtmf")), QStringLiteral("Combo4"));
        QVERIFY(pttId);
        f.choose("mnuEnglish");
        QCOMPARE(pttId->itemText(0), QStringLiteral("Launch Start"));
        QCOMPARE(pttId->itemText(1), QStringLiteral("Launch End"));
    }
};

QTEST_MAIN(TestAuxiliaryCaptions)
#include "tst_auxiliary_captions.moc"
