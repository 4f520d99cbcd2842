/*
 * Builds the program's main window out of fixed-position controls named after the design's
 * controls, and wires them to the Program and its models. Menu items and picture buttons call
 * model commands. Model signals such as bandChanged, functionSettingChanged and backColorChanged
 * come back into show methods, which set the controls with their signals blocked. The auxiliary
 * windows are created once, in the constructor. attachRadio connects the read, write, compare and
 * port commands, and when it is called before startUp, it also lets startUp schedule the serial
 * port scan. The file, language, read, write and compare commands first call finishEdit, so an
 * open cell editor's text reaches the table before the command uses it.
 */
#include "main_window.h"

#include "about_window.h"
#include "calibration_window.h"
#include "cell_editors.h"
#include "channel_grid.h"
#include "design_font.h"
#include "embedded_info_window.h"
#include "help_window.h"
#include "key_settings_window.h"
#include "option_functions_window.h"
#include "port_window.h"
#include "test_frequency_window.h"
#include "twips.h"
#include "url_opener.h"
#include "window_texts.h"

#include "app/program.h"
#include "dialogs/calibration_captions.h"
#include "dialogs/embedded_info_captions.h"
#include "dialogs/key_settings_captions.h"
#include "dialogs/option_functions_captions.h"
#include "dialogs/test_frequency_captions.h"
#include "lang/about_texts.h"
#include "lang/captions.h"
#include "lang/help_topic.h"
#include "link/port_window_model.h"
#include "link/radio_session.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QProgressBar>
#include <QSettings>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

// The icons live in a static library, whose resource initialiser the linker would drop.
static void initResources()
{
    // Registers the library's compiled resources, so that the :/icons paths used below resolve.
    Q_INIT_RESOURCE(resources);
}

namespace {

/// Whether writes are backed up and verified, in the settings.
const QString GuardedWritesKey = QStringLiteral("writes/backUpAndVerify");

// Items start with empty texts, and the caption tables fill them later by object name, which is
// why every item gets a name.
QAction *addItem(QMenu *menu, const char *name)
{
    QAction *action = menu->addAction(QString());
    action->setObjectName(QLatin1String(name));
    return action;
}

QMenu *addMenu(QMenuBar *bar, const char *name)
{
    QMenu *menu = bar->addMenu(QString());
    menu->setObjectName(QLatin1String(name));
    // The menu's own action is named after the menu plus "Action", so that it too can be found by
    // name.
    menu->menuAction()->setObjectName(QLatin1String(name) + QLatin1String("Action"));
    return menu;
}

// The list gets `items` empty entries, so it already has all its positions before the captions
// give them text and before setCurrentIndex is called.
QComboBox *addList(QWidget *parent, const char *name, int items, const QRect &geometry)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    for (int i = 0; i < items; ++i)
        list->addItem(QString());
    list->setGeometry(geometry);
    return list;
}

QLabel *addLabel(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    return label;
}

// Colours go through the palette: a style sheet on any widget would slow every widget's drawing.
void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

} // namespace

MainWindow::MainWindow(Program &program, const ParameterFile &parameters, QWidget *parent)
    : QMainWindow(parent), m_program(program), m_parameters(parameters)
{
    initResources();
    setObjectName(QStringLiteral("Form1"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(designFont(10.5));
    // This lets dragEnterEvent and dropEvent receive dragged files.
    setAcceptDrops(true);

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("Form1Client"));
    // The client area has a fixed size, and with the layout constraint set below, the whole window
    // stays at that size.
    client->setFixedSize(ClientWidth, ClientHeight);
    setCentralWidget(client);

    m_grid = new ChannelGrid(&m_program.state().channels, client);
    m_grid->setGeometry(twipsRect(120, 840, 8835, 5190));

    buildMenus();
    buildAuxiliaryWindows();
    buildButtons(client);
    buildPanel(client);
    // CellEditors works over the grid, so it is created after the grid.
    m_editors = new CellEditors(client, m_grid, m_program.editing());

    // Under the grid, left of the maker's line: over the grid it would hide channel 16.
    m_status = addLabel(client, "Label", twipsRect(120, 6105, 8835, 300));
    setTextColor(m_status, QColor(255, 0, 0));
    m_status->hide();

    m_progress = new QProgressBar(client);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    // The bar spans the client's width less a 120-twip margin on each side, and sits 20 pixels
    // above the bottom edge.
    m_progress->setGeometry(twips(120), ClientHeight - 20, ClientWidth - 2 * twips(120), 16);
    m_progress->setTextVisible(false);
    m_progress->hide();

    // The design's texts fill the menus, labels, frames and lists until the language is applied at
    // start-up.
    applyCaptions(this, form1Captions(0));
    // This title stays until the model emits windowCaptionChanged.
    setWindowTitle(QStringLiteral("RVM-640 Radio Software"));

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(twips(600), twips(615));

    connect(&m_program, &Program::captionsRequested, this, &MainWindow::applyLanguage);
    connect(&m_program.mainWindow(), &MainWindowModel::windowCaptionChanged, this,
            &QWidget::setWindowTitle);
    connect(&m_program, &Program::traditionalConversionRequested, this,
            &MainWindow::convertToTraditional);
}

void MainWindow::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MenuBar"));

    QMenu *file = addMenu(bar, "mnuFile");
    connect(addItem(file, "mnuNew"), &QAction::triggered, this, [this] {
        finishEdit();
        m_program.mainWindow().newCommand();
    });
    connect(addItem(file, "mnuOpen"), &QAction::triggered, this, [this] {
        finishEdit();
        m_program.mainWindow().openCommand();
    });
    connect(addItem(file, "mnuAssave"), &QAction::triggered, this, [this] {
        finishEdit();
        m_program.mainWindow().saveCommand();
    });
    file->addSeparator()->setObjectName(QStringLiteral("mnuline"));
    // Quit goes through close(), so the session check, the save offer and the shut-down in
    // closeEvent apply to it as well.
    connect(addItem(file, "mnuQuit"), &QAction::triggered, this, &QWidget::close);

    QMenu *programming = addMenu(bar, "mnupro");
    // The read and write items get their handlers only in attachRadio, and until then they do
    // nothing.
    addItem(programming, "mnureadFre")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    addItem(programming, "mnuwriteFre")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    addItem(programming, "mnuCompare");
    // Its checked state is restored from the settings in attachRadio.
    addItem(programming, "mnuVerifyWrite")->setCheckable(true);
    programming->addSeparator()->setObjectName(QStringLiteral("mnuline1"));
    addItem(programming, "mnudtmf");
    addItem(programming, "Key_enactment");
    addItem(programming, "mnusetin");
    addItem(programming, "mnudebug");
    addItem(programming, "mnutestfre");

    // The port entry is an action on the bar itself rather than a menu; attachRadio makes it open
    // the port dialog modally.
    QAction *port = bar->addAction(QString());
    port->setObjectName(QStringLiteral("mnucom"));

    QMenu *language = addMenu(bar, "mnuLanguage");
    connect(addItem(language, "mnuChinese"), &QAction::triggered, this, [this] {
        finishEdit();
        m_program.mnuChinese();
    });
    connect(addItem(language, "mnuChineseF"), &QAction::triggered, this, [this] {
        finishEdit();
        m_program.mnuChineseF();
    });
    connect(addItem(language, "mnuEnglish"), &QAction::triggered, this, [this] {
        finishEdit();
        m_program.mnuEnglish();
    });

    QMenu *help = addMenu(bar, "mnuhelp");
    // The caption carries "F1" itself, so the key is bound apart from the menu text.
    QAction *topic = addItem(help, "mnuhelpTopic");
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setObjectName(QStringLiteral("mnuhelpTopicShortcut"));
    connect(f1, &QShortcut::activated, topic, &QAction::trigger);
    // A compiled help file is handed to the desktop. Otherwise the built-in manual window is found
    // by its object name, or created on first use, and then reused for every later request.
    connect(topic, &QAction::triggered, this, [this] {
        const int languageMode = m_program.state().LanguageMode;
        const HelpTopic shown = helpTopic(languageMode, QCoreApplication::applicationDirPath());
        if (shown.kind == HelpTopic::CompiledHelp) {
            openWithDesktop(QUrl::fromLocalFile(shown.path));
            return;
        }
        auto *manual = findChild<HelpWindow *>(QStringLiteral("frmHelp"));
        if (!manual)
            manual = new HelpWindow(this);
        manual->showPage(shown.path, shown.toTraditional, languageMode);
        showAuxiliary(manual);
    });
    // The about window asks for the language mode through this lambda whenever it needs it,
    // instead of being told about each switch.
    auto *about = new AboutWindow([this] { return m_program.state().LanguageMode; }, this);
    about->hide();
    m_auxiliary.insert(QStringLiteral("mnuabout"), about);
    connect(addItem(help, "mnuabout"), &QAction::triggered, this,
            [this, about] { showAuxiliary(about); });
}

void MainWindow::buildAuxiliaryWindows()
{
    // Created once with the main window and only shown and hidden afterwards, so each keeps the
    // user's pending choices and its place; a decode refreshes them through their models.
    m_optionFunctions = new OptionFunctionsWindow(m_program.optionFunctions(), this);
    m_keySettings = new KeySettingsWindow(m_program.keySettings(), this);
    m_embeddedInfo = new EmbeddedInfoWindow(m_program.embeddedInfo(), this);
    m_testFrequencies = new TestFrequencyWindow(m_program.testFrequencies(), this);
    m_calibration = new CalibrationWindow(m_program.calibration(), this);
    // Each window is keyed by the object name of the menu item that opens it. The actions are
    // looked up by these names below, so buildMenus must run before this method.
    const std::pair<const char *, QWidget *> windows[] = {
        {"mnudtmf", m_optionFunctions}, {"Key_enactment", m_keySettings},
        {"mnusetin", m_embeddedInfo},   {"mnutestfre", m_testFrequencies},
        {"mnudebug", m_calibration},
    };
    for (const auto &entry : windows) {
        QWidget *window = entry.second;
        window->hide();
        m_auxiliary.insert(QLatin1String(entry.first), window);
        connect(findChild<QAction *>(QLatin1String(entry.first)), &QAction::triggered, this,
                [this, window] { showAuxiliary(window); });
    }
}

void MainWindow::showAuxiliary(QWidget *window)
{
    // The "placed" property centres a window over the main window only the first time it is shown;
    // after that, it reopens where the user left it.
    if (!window->property("placed").toBool()) {
        // For example, with the main frame centred at (500, 400), a 300×200 window has a rect
        // centre of (149, 99), so it moves to (351, 301).
        window->move(frameGeometry().center() - window->rect().center());
        window->setProperty("placed", true);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void MainWindow::buildButtons(QWidget *client)
{
    // Button i uses icons[i] and a left edge of lefts[i] twips. Buttons 0 to 2 are new, open and
    // save, buttons 3 and 4 get read and write in attachRadio, and button 5 is the calibration
    // lock.
    static const char *const icons[] = {"new", "open", "save", "read", "write", "lock"};
    static const int lefts[] = {120, 840, 1560, 2280, 3000, 3840};
    for (int i = 0; i < 6; ++i) {
        auto *button = new QToolButton(client);
        button->setObjectName(QStringLiteral("Command1_%1").arg(i));
        button->setGeometry(twipsRect(lefts[i], 0, 650, 650));
        button->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(icons[i]))));
        button->setIconSize(QSize(32, 32));
        button->setFocusPolicy(Qt::NoFocus);
        // Without automatic background fill, the palette colour set by paintButton would not show
        // behind the icon.
        button->setAutoFillBackground(true);
        paintButton(button, m_program.mainWindow().commandButtons().backColor(i));
        // The filter sets each button's tooltip and reports mouse-over to the model.
        button->installEventFilter(this);
        m_buttons[size_t(i)] = button;
    }
    connect(m_buttons[0], &QToolButton::clicked, this, [this] {
        finishEdit();
        m_program.mainWindow().newCommand();
    });
    connect(m_buttons[1], &QToolButton::clicked, this, [this] {
        finishEdit();
        m_program.mainWindow().openCommand();
    });
    connect(m_buttons[2], &QToolButton::clicked, this, [this] {
        finishEdit();
        m_program.mainWindow().saveCommand();
    });

    CalibrationLock &lock = m_program.mainWindow().calibrationLock();
    // The lock button starts with the lock's current visibility and then follows every
    // visibilityChanged.
    m_buttons[5]->setVisible(lock.isVisible());
    connect(&lock, &CalibrationLock::visibilityChanged, m_buttons[5], &QWidget::setVisible);
    connect(m_buttons[5], &QToolButton::clicked, &lock, &CalibrationLock::click);

    connect(&m_program.mainWindow().commandButtons(), &CommandButtons::backColorChanged, this,
            &MainWindow::onButtonColor);
}

void MainWindow::buildPanel(QWidget *client)
{
    auto *frame1 = new QGroupBox(client);
    frame1->setObjectName(QStringLiteral("Frame1"));
    frame1->setGeometry(twipsRect(9120, 840, 3060, 1080));
    addLabel(frame1, "Label3", QRect(10, 30, 50, 24));
    m_band = new QComboBox(frame1);
    m_band->setObjectName(QStringLiteral("Combo1"));
    m_band->setGeometry(64, 26, 130, 30);
    m_band->setFont(designFont(12));
    for (int position = 0; position < BandCount; ++position)
        m_band->addItem(bandText(position));
    // The position is set before the connect below, so the initial band is not sent back to the
    // model as a user's choice.
    m_band->setCurrentIndex(m_program.state().band.Band);
    // The program's own changes come through showBand() with the signals blocked, so every
    // change seen here is the user's.
    connect(m_band, &QComboBox::currentIndexChanged, this,
            [this](int position) { m_program.mainWindow().chooseBand(position); });
    ignoreWheelUnlessFocused(m_band);
    connect(&m_program.mainWindow(), &MainWindowModel::bandChanged, this, &MainWindow::showBand);

    auto *frame2 = new QGroupBox(client);
    frame2->setObjectName(QStringLiteral("Frame2"));
    frame2->setGeometry(twipsRect(9120, 2160, 3060, 3600));
    static const char *const labels[] = {"Label4", "Label5", "Label1",
                                         "Label6", "Label7", "Label8"};
    // Rows start 28 pixels down and are 34 pixels apart. Each list is named after info.control,
    // holds info.entries empty items, and reports its changes together with its id.
    int top = 28;
    for (int id = 0; id < FunctionSetting::Count; ++id) {
        const FunctionSettingInfo info = functionSettingInfo(id);
        addLabel(frame2, labels[id], QRect(8, top, 96, 26));
        QComboBox *list = addList(frame2, info.control, info.entries, QRect(106, top, 90, 26));
        // As with the band, the start position is set before the list is connected, so it is not
        // reported to the model.
        list->setCurrentIndex(m_program.state().functions[size_t(id)]);
        connect(list, &QComboBox::currentIndexChanged, this, [this, id](int position) {
            m_program.mainWindow().setFunctionSetting(id, position);
        });
        ignoreWheelUnlessFocused(list);
        m_functions[size_t(id)] = list;
        top += 34;
    }
    connect(&m_program.mainWindow(), &MainWindowModel::functionSettingChanged, this,
            &MainWindow::showFunctionSetting);

    // The maker's line sits below Frame2, to the right of the status label.
    QLabel *maker = addLabel(client, "Label2", twipsRect(9120, 6120, 3060, 240));
    setTextColor(maker, QColor(0, 0, 255));
    maker->setCursor(Qt::PointingHandCursor);
    // The maker's line is a link to the maker's page.
    maker->installEventFilter(this);
}

void MainWindow::attachRadio(RadioSession &session, PortWindowModel &ports)
{
    m_session = &session;
    m_ports = &ports;
    // The port window asks for the language mode through the lambda each time it needs it.
    m_portWindow = new PortWindow(
        ports, [this] { return m_program.state().LanguageMode; }, this);
    m_portWindow->hide();
    auto *read = findChild<QAction *>(QStringLiteral("mnureadFre"));
    auto *write = findChild<QAction *>(QStringLiteral("mnuwriteFre"));
    // The same two lambdas serve both the menu items and buttons 3 and 4, so both paths behave
    // alike.
    const auto readCommand = [this] {
        finishEdit();
        // The read replaces the whole table.
        if (!m_program.mainWindow().offerToSave())
            return;
        m_session->readCommand();
    };
    const auto writeCommand = [this] {
        finishEdit();
        m_session->writeCommand();
    };
    connect(read, &QAction::triggered, this, readCommand);
    connect(write, &QAction::triggered, this, writeCommand);
    connect(findChild<QAction *>(QStringLiteral("mnuCompare")), &QAction::triggered, this, [this] {
        finishEdit();
        m_session->compareCommand();
    });
    // Writes are backed up and verified unless the user has switched it off.
    auto *verify = findChild<QAction *>(QStringLiteral("mnuVerifyWrite"));
    // When nothing is stored yet, the default of true turns guarded writes on.
    verify->setChecked(QSettings().value(GuardedWritesKey, true).toBool());
    // The session is told the restored state directly, because setChecked above runs before the
    // toggled connection exists and so does not reach the session.
    session.setGuardedWrites(verify->isChecked());
    connect(verify, &QAction::toggled, this, [this](bool checked) {
        m_session->setGuardedWrites(checked);
        QSettings().setValue(GuardedWritesKey, checked);
    });
    connect(m_buttons[3], &QToolButton::clicked, this, readCommand);
    connect(m_buttons[4], &QToolButton::clicked, this, writeCommand);
    // exec makes the port dialog modal, which blocks the main window until the dialog closes.
    connect(findChild<QAction *>(QStringLiteral("mnucom")), &QAction::triggered, m_portWindow,
            &QDialog::exec);
    connect(&session.display(), &SessionDisplay::changed, this, &MainWindow::showSession);
    m_progress->setRange(0, SessionDisplay::ProgressMaximum);
    // Called once now, so the controls match the session's current display before its first
    // changed signal.
    showSession();
}

void MainWindow::showSession()
{
    // The whole display is applied again on every change. The programming menu and the read and
    // write buttons are enabled or disabled together by commandsEnabled.
    const SessionDisplay &display = m_session->display();
    m_status->setText(display.statusText());
    m_status->setVisible(display.statusVisible());
    m_progress->setVisible(display.progressVisible());
    m_progress->setValue(display.progressValue());
    findChild<QMenu *>(QStringLiteral("mnupro"))
        ->menuAction()
        ->setEnabled(display.commandsEnabled());
    m_buttons[3]->setEnabled(display.commandsEnabled());
    m_buttons[4]->setEnabled(display.commandsEnabled());
}

void MainWindow::startUp()
{
    // The language menu shows the language in force, and Qt's own dialogs speak it; both follow
    // every switch, the one at start-up included.
    for (const char *item : {"mnuChinese", "mnuEnglish", "mnuChineseF"})
        findChild<QAction *>(QLatin1String(item))->setCheckable(true);
    const auto showLanguage = [this] {
        const int language = m_program.state().LanguageMode;
        findChild<QAction *>(QStringLiteral("mnuChinese"))->setChecked(language == 0);
        findChild<QAction *>(QStringLiteral("mnuEnglish"))->setChecked(language == 1);
        findChild<QAction *>(QStringLiteral("mnuChineseF"))->setChecked(language == 2);
        // Qt's own translations follow the same language mode as the menu checks.
        m_qtTranslations.use(language);
    };
    connect(&m_program, &Program::captionsRequested, this, showLanguage);
    connect(&m_program, &Program::traditionalConversionRequested, this, showLanguage);
    // The connections above already exist, so any language signal that the Program's start-up
    // emits also updates the menu; the explicit call below covers the case where none is emitted.
    m_program.startUp(m_parameters, m_languageHandover);
    m_program.applyStartupLanguage();
    showLanguage();
    // The scan of the serial ports waits until the window has been drawn (see event()):
    // listing the system's devices takes longer than drawing the window, and only the hidden
    // port window shows its result.
    m_scanPending = m_ports != nullptr;
    // If the window is not visible yet, the scan stays pending and event() starts it after the
    // first paint. If the window is already visible, the scan runs here instead.
    if (m_scanPending && !isVisible())
        return;
    if (m_scanPending) {
        m_scanPending = false;
        m_ports->scan();
    }
}

bool MainWindow::event(QEvent *event)
{
    const bool handled = QMainWindow::event(event);
    // The flag is cleared first, so later paints do not start another scan. The zero timer runs
    // the scan after the paint has been handled, not inside it.
    if (event->type() == QEvent::Paint && m_scanPending) {
        m_scanPending = false;
        QTimer::singleShot(0, m_ports, &PortWindowModel::scan);
    }
    return handled;
}

void MainWindow::applyLanguage(int languageMode)
{
    // Each window gets its own table: several reuse control names such as Combo4, so a table
    // applied to this window as a whole would find the first one of them anywhere.
    applyCaptions(this, form1Captions(languageMode));
    applyCaptions(m_calibration, calibrationCaptions(languageMode));
    applyCaptions(m_testFrequencies, testFrequencyCaptions(languageMode));
    applyCaptions(m_optionFunctions, optionFunctionsCaptions(languageMode));
    applyCaptions(m_keySettings, keySettingsCaptions(languageMode));
    applyCaptions(m_embeddedInfo, embeddedInfoCaptions(languageMode));
    // The lines that the windows build themselves are not in the caption tables, so they are
    // refreshed separately.
    showLanguageLines();
}

void MainWindow::convertToTraditional()
{
    // The port window keeps its texts: it is not converted.
    for (QWidget *window :
         std::initializer_list<QWidget *>{this, m_calibration, m_testFrequencies, m_optionFunctions,
                                          m_keySettings, m_embeddedInfo})
        ConvertFormToTraditional(window);
    // The lines built in code are rebuilt after the conversion, so they too come out converted or
    // in the current language.
    showLanguageLines();
}

void MainWindow::showLanguageLines()
{
    m_optionFunctions->showLanguage();
    m_embeddedInfo->showLanguage();
    // The port window exists only after attachRadio, so it may still be missing here.
    if (m_portWindow)
        m_portWindow->showLanguage();
}

void MainWindow::showBand(int position)
{
    // Blocking the list's signals keeps the model's own change from coming back into chooseBand.
    const QSignalBlocker blocker(m_band);
    m_band->setCurrentIndex(position);
}

void MainWindow::showFunctionSetting(int id, int position)
{
    QComboBox *list = m_functions[size_t(id)];
    const QSignalBlocker blocker(list);
    list->setCurrentIndex(position);
}

// Both the Button and Window roles are set, so the colour shows whichever role the style uses to
// fill the button.
void MainWindow::paintButton(QToolButton *button, unsigned rgb)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, QColor(QRgb(rgb)));
    palette.setColor(QPalette::Window, QColor(QRgb(rgb)));
    button->setPalette(palette);
}

void MainWindow::onButtonColor(int index, unsigned rgb)
{
    paintButton(m_buttons[size_t(index)], rgb);
}

void MainWindow::finishEdit()
{
    // The picture buttons take no focus, and menus and shortcuts leave it where it is, so an
    // open editor would otherwise keep its text out of the command, and write it back later
    // into whatever the command left in the table.
    m_editors->finishEdit();
}

void MainWindow::ignoreWheelUnlessFocused(QComboBox *list)
{
    // A wheel turned to scroll past the window would otherwise change a setting unseen. With
    // the default wheel focus the wheel would take the focus first, so it is never unfocused.
    list->setFocusPolicy(Qt::StrongFocus);
    list->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // This filter is shared by the maker label, every wheel-guarded list and the six buttons, so
    // each branch checks which object it is looking at. Only the wheel branch consumes its event.
    if (event->type() == QEvent::MouseButtonRelease &&
        watched->objectName() == QLatin1String("Label2") &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        openWithDesktop(QUrl(makerAddress()));
    // Returning true discards the wheel event, so a list without the focus keeps its position.
    if (event->type() == QEvent::Wheel) {
        auto *list = qobject_cast<QComboBox *>(watched);
        if (list && !list->hasFocus())
            return true;
    }
    // The tooltip is rebuilt on every enter or move, so it always shows the current language, and
    // the model learns which button the mouse is over.
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        for (int i = 0; i < 6; ++i) {
            if (watched != m_buttons[size_t(i)])
                continue;
            m_buttons[size_t(i)]->setToolTip(
                CommandButtons::tooltip(i, m_program.state().LanguageMode));
            m_program.mainWindow().commandButtons().mouseOver(i);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::openWhenShown(const QString &path)
{
    // The zero timer delays the open until the event loop runs, so it starts only once the window
    // is up.
    QTimer::singleShot(0, this, [this, path] { m_program.mainWindow().openFile(path); });
}

namespace {

// The one local file a drag carries, or nothing.
QString droppedFile(const QMimeData *data)
{
    // A drag carrying several URLs yields nothing, as does one with a single non-local URL.
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return {};
    const QUrl url = data->urls().constFirst();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

} // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // Refusing the drag here shows the no-drop cursor. dropEvent checks the session again, because
    // it can become busy while the drag is under way.
    if (!droppedFile(event->mimeData()).isEmpty() && !(m_session && m_session->isBusy()))
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    const QString path = droppedFile(event->mimeData());
    // While the radio is read or written the table must stay as it is.
    if (path.isEmpty() || (m_session && m_session->isBusy()))
        return;
    // The drop is accepted before the deferred open is queued, so the drag source sees it as done.
    event->acceptProposedAction();
    finishEdit();
    // The drop ends before anything is asked, so the file manager is not left waiting.
    QTimer::singleShot(0, this, [this, path] {
        if (m_program.mainWindow().offerToSave())
            m_program.mainWindow().openFile(path);
    });
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The session can refuse the close through mayClose. Once shut-down has run, m_shutDown skips
    // this check and every later check.
    if (!m_shutDown && m_session && !m_session->mayClose()) {
        event->ignore();
        return;
    }
    if (!m_shutDown) {
        finishEdit();
        // Declining the save offer cancels the close, leaving the program running and nothing shut
        // down.
        if (!m_program.mainWindow().offerToSave()) {
            event->ignore();
            return;
        }
        // The flag is set before shut-down, so a close that arrives during or after it is accepted
        // at once.
        m_shutDown = true;
        if (m_ports)
            m_ports->closePort();
        m_program.shutDown(m_parameters);
        if (m_ports)
            m_ports->closePort();
    }
    event->accept();
    // shutDownFinished is emitted on every accepted close, including those after the first.
    emit shutDownFinished();
}
