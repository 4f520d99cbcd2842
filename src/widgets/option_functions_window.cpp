/*
 * Builds the modeless optional-functions dialog from fixed geometry and binds each control both
 * ways to an OptionFunctionsModel. User edits go straight to the model's setters; the model's
 * changed signal calls refresh, which writes every value back with the widgets' signals blocked so
 * the writes do not reach the setters again. OK hides the window only when the model accepts;
 * Cancel just hides it. Three scan labels pass left clicks to the model's unlock handling, and the
 * delay fields turn red while the model judges them invalid.
 */
#include "option_functions_window.h"

#include "design_font.h"

#include "dialogs/option_functions_model.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

namespace {

constexpr int WindowWidth = 600;
constexpr int WindowHeight = 330;
// Rows are 28 pixels apart, leaving 6 pixels between 22-pixel controls.
constexpr int RowHeight = 28;
constexpr int ControlHeight = 22;

QLabel *addLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    return label;
}

QComboBox *addList(QWidget *parent, const char *name, const QStringList &items,
                   const QRect &geometry)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    list->setEditable(false);
    list->addItems(items);
    list->setGeometry(geometry);
    return list;
}

// Zero-padded numbers from first to last inclusive: numbered(1, 16, 2) gives "01" to "16", while
// width 1 leaves them unpadded. Empty when first exceeds last.
QStringList numbered(int first, int last, int width)
{
    QStringList items;
    for (int number = first; number <= last; ++number)
        items.append(QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0')));
    return items;
}

// Shared by the delay fields and the problem line for values the model refuses.
const QColor InvalidText(192, 0, 0);

} // namespace

OptionFunctionsWindow::OptionFunctionsWindow(OptionFunctionsModel &model, QWidget *parent)
    : QDialog(parent), m_model(model)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("可选功能"));
    // Title bar with a close box only, no minimise or maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(false);
    setFont(designFont(9));
    setFixedSize(WindowWidth, WindowHeight);

    const QStringList offOn = {QStringLiteral("禁止"), QStringLiteral("使能")};

    auto *vox = new QGroupBox(QStringLiteral("VOX"), this);
    vox->setObjectName(QStringLiteral("Frame1"));
    vox->setGeometry(8, 8, 272, 196);
    // One caption and list pair: object names, caption, the m_lists slot it fills and its items,
    // whose order is the position passed to the model.
    struct Row
    {
        const char *label;
        QString caption;
        const char *list;
        ListId id;
        QStringList items;
    };
    // VOX gain lists Off and then 1 to 10, so position n is level n and position 0 is off.
    const Row voxRows[] = {
        {"Label8", QStringLiteral("VOX功能"), "Combo6", VoxFunction, offOn},
        {"Label10", QStringLiteral("VOX增益电平"), "Combo7", VoxGain,
         QStringList{QStringLiteral("关闭")} + numbered(1, 10, 1)},
        {"Label9",
         QStringLiteral("VOX延迟时间"),
         "Combo8",
         VoxDelay,
         {QStringLiteral("0.3S"), QStringLiteral("0.5S"), QStringLiteral("1S"),
          QStringLiteral("1.5S"), QStringLiteral("2S"), QStringLiteral("3S")}},
        {"Label7", QStringLiteral("VOX可进行音调"), "Combo9", VoxTone, offOn},
    };
    // Rows in a frame start 24 pixels down to clear its title; labels sit 3 pixels lower to line
    // up with the list text.
    int top = 24;
    for (const Row &row : voxRows) {
        addLabel(vox, row.label, row.caption, QRect(12, top + 3, 126, 18));
        m_lists[row.id] = addList(vox, row.list, row.items, QRect(142, top, 118, ControlHeight));
        top += RowHeight;
    }
    // The check boxes follow the four VOX rows, at top 24 + 4×28 = 136 and 26 pixels below it.
    m_voxCancel = new QCheckBox(QStringLiteral("取消操作"), vox);
    m_voxCancel->setObjectName(QStringLiteral("Check3"));
    m_voxCancel->setGeometry(12, top + 2, 248, 20);
    m_voxInhibitOnRx = new QCheckBox(QStringLiteral("接收时禁止VOX"), vox);
    m_voxInhibitOnRx->setObjectName(QStringLiteral("Check4"));
    m_voxInhibitOnRx->setGeometry(12, top + 26, 248, 20);

    const Row lowerRows[] = {
        {"Label4",
         QStringLiteral("PTT ID"),
         "Combo4",
         PttIdMode,
         {QStringLiteral("发射开始"), QStringLiteral("发射结束"), QStringLiteral("两者")}},
        {"Label11", QStringLiteral("发射结束提示音"), "Combo10", RogerBeep, offOn},
    };
    // These two rows sit on the dialog itself, below the VOX frame that ends at 8 + 196 = 204, at
    // 216 and 244.
    top = 216;
    for (const Row &row : lowerRows) {
        addLabel(this, row.label, row.caption, QRect(20, top + 3, 126, 18));
        m_lists[row.id] = addList(this, row.list, row.items, QRect(150, top, 118, ControlHeight));
        top += RowHeight;
    }

    auto *scan = new QGroupBox(QStringLiteral("扫描"), this);
    scan->setObjectName(QStringLiteral("Frame2"));
    scan->setGeometry(292, 8, 300, 266);
    // Both retrace lists show the same items, taken from the model.
    const QStringList retraceTimes = OptionFunctionsModel::retraceTimeItems();
    const Row scanRows[] = {
        {"Label14",
         QStringLiteral("优先"),
         "Combo11",
         PriorityMode,
         {QStringLiteral("无"), QStringLiteral("固定"), QStringLiteral("选定")}},
        {"Label15", QStringLiteral("优先信道"), "Combo12", PriorityChannel,
         numbered(1, OptionFunctionsModel::Channels, 2)},
        {"Label17", QStringLiteral("回扫时间A"), "Combo13", RetraceTimeA, retraceTimes},
        {"Label16", QStringLiteral("回扫时间B"), "Combo14", RetraceTimeB, retraceTimes},
        {"Label18",
         QStringLiteral("返回信道"),
         "Combo15",
         ReturnChannel,
         {QStringLiteral("选定"), QStringLiteral("选定+当前"), QStringLiteral("优先"),
          QStringLiteral("优先+当前")}},
    };
    top = 24;
    for (const Row &row : scanRows) {
        QLabel *label = addLabel(scan, row.label, row.caption, QRect(12, top + 3, 140, 18));
        m_lists[row.id] = addList(scan, row.list, row.items, QRect(156, top, 130, ControlHeight));
        top += RowHeight;
        // Labels are stored by the model's label index rather than by row order, because that
        // index is what clickUnlockLabel receives.
        if (row.id == PriorityMode)
            m_unlockLabels[OptionFunctionsModel::PriorityLabel] = label;
        else if (row.id == PriorityChannel)
            m_unlockLabels[OptionFunctionsModel::PriorityChannelLabel] = label;
        else if (row.id == RetraceTimeA)
            m_unlockLabels[OptionFunctionsModel::RetraceTimeALabel] = label;
    }
    // Installed after the loop, once all three slots have been filled.
    for (QLabel *label : m_unlockLabels)
        label->installEventFilter(this);

    // The delay rows begin below the five scan rows: 24 + 5×28 + 4 = 168.
    top += 4;
    addLabel(scan, "Label19", QStringLiteral("扫描接收恢复延时时间(秒)"),
             QRect(12, top + 3, 190, 18));
    m_rxDelay = new QLineEdit(scan);
    m_rxDelay->setObjectName(QStringLiteral("Text5"));
    m_rxDelay->setGeometry(206, top, 64, ControlHeight);
    m_rxScroll = new QScrollBar(Qt::Vertical, scan);
    m_rxScroll->setObjectName(QStringLiteral("VScroll1"));
    // Each scroll bar sits beside its text field and passes its raw value to the model, which owns
    // its meaning.
    m_rxScroll->setRange(0, OptionFunctionsModel::RxScrollMax);
    m_rxScroll->setGeometry(270, top, 16, ControlHeight);
    top += RowHeight + 2;
    addLabel(scan, "Label20", QStringLiteral("扫描发射恢复延时时间(秒)"),
             QRect(12, top + 3, 190, 18));
    m_txDelay = new QLineEdit(scan);
    m_txDelay->setObjectName(QStringLiteral("Text6"));
    m_txDelay->setGeometry(206, top, 64, ControlHeight);
    m_txScroll = new QScrollBar(Qt::Vertical, scan);
    m_txScroll->setObjectName(QStringLiteral("VScroll2"));
    m_txScroll->setRange(0, OptionFunctionsModel::TxScrollMax);
    m_txScroll->setGeometry(270, top, 16, ControlHeight);
    top += RowHeight;
    // A delay the radio would not keep is flagged while it is typed, not only when OK refuses it.
    m_delayProblem =
        addLabel(scan, "LabelDelayProblem", m_model.delayProblem(), QRect(12, top, 274, 18));
    QPalette red = m_delayProblem->palette();
    red.setColor(QPalette::WindowText, InvalidText);
    m_delayProblem->setPalette(red);

    auto *ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setGeometry(190, 288, 96, 30);
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    cancel->setGeometry(314, 288, 96, 30);

    using Setter = void (OptionFunctionsModel::*)(int);
    // Ordered as ListId, so setters[id] belongs to m_lists[id]; a new list needs an entry in the
    // same place in both.
    const std::array<Setter, Lists> setters = {
        &OptionFunctionsModel::setPttIdMode,     &OptionFunctionsModel::setVoxFunction,
        &OptionFunctionsModel::setVoxGain,       &OptionFunctionsModel::setVoxDelay,
        &OptionFunctionsModel::setVoxTone,       &OptionFunctionsModel::setRogerBeep,
        &OptionFunctionsModel::setPriorityMode,  &OptionFunctionsModel::setPriorityChannel,
        &OptionFunctionsModel::setRetraceTimeA,  &OptionFunctionsModel::setRetraceTimeB,
        &OptionFunctionsModel::setReturnChannel,
    };
    for (int id = 0; id < Lists; ++id) {
        const Setter setter = setters[size_t(id)];
        connect(m_lists[size_t(id)], &QComboBox::currentIndexChanged, this,
                [this, setter](int position) {
                    // A list reports -1 when it has no current item; that is not passed on.
                    if (position >= 0)
                        (m_model.*setter)(position);
                });
    }
    // The model takes the check boxes as 1 and 0.
    connect(m_voxCancel, &QCheckBox::toggled, this,
            [this](bool checked) { m_model.setVoxCancel(checked ? 1 : 0); });
    connect(m_voxInhibitOnRx, &QCheckBox::toggled, this,
            [this](bool checked) { m_model.setVoxInhibitOnRx(checked ? 1 : 0); });
    // The delay text goes to the model on every keystroke; textEdited is not emitted for the
    // setText calls refresh makes.
    connect(m_rxDelay, &QLineEdit::textEdited, &m_model,
            &OptionFunctionsModel::setScanRxResumeDelay);
    connect(m_txDelay, &QLineEdit::textEdited, &m_model,
            &OptionFunctionsModel::setScanTxResumeDelay);
    connect(m_rxScroll, &QScrollBar::valueChanged, &m_model, &OptionFunctionsModel::setRxScroll);
    connect(m_txScroll, &QScrollBar::valueChanged, &m_model, &OptionFunctionsModel::setTxScroll);
    connect(ok, &QPushButton::clicked, this, &OptionFunctionsWindow::okClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::hide);
    // Any model change, including one made by the setters above, redraws the whole window.
    connect(&m_model, &OptionFunctionsModel::changed, this, &OptionFunctionsWindow::refresh);
    refresh();
}

// When the model refuses, the window stays open so the entry can be corrected.
void OptionFunctionsWindow::okClicked()
{
    if (m_model.ok())
        hide();
}

bool OptionFunctionsWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // k is the model's label index, because m_unlockLabels was filled by those indices.
        for (size_t k = 0; k < m_unlockLabels.size(); ++k) {
            QLabel *label = m_unlockLabels[k];
            // A click is a release of the left button over the label it was pressed on.
            if (watched == label && mouse->button() == Qt::LeftButton &&
                label->rect().contains(mouse->position().toPoint()))
                m_model.clickUnlockLabel(int(k));
        }
    }
    // Every event, clicks included, still goes on to the base filter.
    return QDialog::eventFilter(watched, event);
}

// Copies every model value into its control; blocking each control's signals keeps the copy from
// calling the setters and raising changed again from inside refresh.
void OptionFunctionsWindow::refresh()
{
    // Same order as ListId and the setters array.
    const std::array<int, Lists> positions = {
        m_model.pttIdMode(),    m_model.voxFunction(),     m_model.voxGain(),
        m_model.voxDelay(),     m_model.voxTone(),         m_model.rogerBeep(),
        m_model.priorityMode(), m_model.priorityChannel(), m_model.retraceTimeA(),
        m_model.retraceTimeB(), m_model.returnChannel(),
    };
    for (size_t id = 0; id < positions.size(); ++id) {
        const QSignalBlocker blocker(m_lists[id]);
        m_lists[id]->setCurrentIndex(positions[id]);
    }
    {
        const QSignalBlocker blocker(m_voxCancel);
        m_voxCancel->setChecked(m_model.voxCancel() != 0);
    }
    {
        const QSignalBlocker blocker(m_voxInhibitOnRx);
        m_voxInhibitOnRx->setChecked(m_model.voxInhibitOnRx() != 0);
    }
    {
        const QSignalBlocker blocker(m_rxScroll);
        m_rxScroll->setValue(m_model.rxScroll());
    }
    {
        const QSignalBlocker blocker(m_txScroll);
        m_txScroll->setValue(m_model.txScroll());
    }
    // The problem line shows while either delay is invalid.
    showDelay(m_rxDelay, m_model.scanRxResumeDelay(), m_model.scanRxResumeDelayValid());
    showDelay(m_txDelay, m_model.scanTxResumeDelay(), m_model.scanTxResumeDelayValid());
    m_delayProblem->setVisible(!m_model.scanRxResumeDelayValid() ||
                               !m_model.scanTxResumeDelayValid());
}

// Writes text with the edit's signals blocked and colours it dark red when invalid, otherwise in
// the default palette's text colour.
void OptionFunctionsWindow::showDelay(QLineEdit *edit, const QString &text, bool valid)
{
    const QSignalBlocker blocker(edit);
    // Rewriting the text the user is typing would move the cursor to the end.
    if (edit->text() != text)
        edit->setText(text);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, valid ? QPalette().color(QPalette::Text) : InvalidText);
    edit->setPalette(palette);
}

// Only the problem line is re-read from the model here.
void OptionFunctionsWindow::showLanguage()
{
    m_delayProblem->setText(m_model.delayProblem());
}
