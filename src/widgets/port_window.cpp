/*
 * Holds two dialogs over one PortWindowModel: PortWindow, a fixed grid of 20 COM radio buttons
 * with device names, a problem line and a check button, and ConnectionCheckWindow, which lists the
 * findings of a connection check. Clicks go to the model; both windows rebuild their texts in
 * refresh whenever the model or its ConnectionCheck reports changed or finished, reading the
 * language at that moment through languageMode. PortWindow owns the check window as a child and
 * shows it only after the model starts a check.
 */
#include "port_window.h"

#include "window_texts.h"

#include "link/port_window_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// Each button with its device under it; wide enough that "COM20" and a device name such as
// "ttyUSB10" never reach the next button.
constexpr int CellWidth = 104;
constexpr int CellHeight = 50;
constexpr int Margin = 12;
constexpr int ProblemHeight = 64;
constexpr int ButtonHeight = 28;

// Ok gets the apply tick, Warning the warning sign, and Problem or any other value the critical
// sign.
QStyle::StandardPixmap severityIcon(Finding::Severity severity)
{
    switch (severity) {
    case Finding::Severity::Ok:
        return QStyle::SP_DialogApplyButton;
    case Finding::Severity::Warning:
        return QStyle::SP_MessageBoxWarning;
    case Finding::Severity::Problem:
        break;
    }
    return QStyle::SP_MessageBoxCritical;
}
} // namespace

// Window-modal, so it blocks the window it belongs to while a check is viewed; button captions are
// set in refresh through applyCaptions.
ConnectionCheckWindow::ConnectionCheckWindow(PortWindowModel &model,
                                             std::function<int()> languageMode, QWidget *parent)
    : QDialog(parent), m_model(model), m_languageMode(std::move(languageMode))
{
    setObjectName(QStringLiteral("frmCheck"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    resize(600, 320);
    auto *layout = new QVBoxLayout(this);
    m_subject = new QLabel(this);
    m_subject->setObjectName(QStringLiteral("LabelCheckSubject"));
    QFont bold = m_subject->font();
    bold.setBold(true);
    m_subject->setFont(bold);
    layout->addWidget(m_subject);
    m_findings = new QListWidget(this);
    m_findings->setObjectName(QStringLiteral("ListFindings"));
    m_findings->setWordWrap(true);
    // Display only: items can be neither selected nor focused.
    m_findings->setSelectionMode(QAbstractItemView::NoSelection);
    m_findings->setFocusPolicy(Qt::NoFocus);
    m_findings->setSpacing(3);
    m_findings->setIconSize(QSize(20, 20));
    layout->addWidget(m_findings, 1);
    auto *buttons = new QHBoxLayout;
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("LabelCheckStatus"));
    buttons->addWidget(m_status, 1);
    m_again = new QPushButton(this);
    m_again->setObjectName(QStringLiteral("cmdCheckAgain"));
    buttons->addWidget(m_again);
    auto *close = new QPushButton(this);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setDefault(true);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // The model's answer is not used here; refresh disables the button while a check runs.
    connect(m_again, &QPushButton::clicked, this, [this] { m_model.checkConnection(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(&m_model.connectionCheck(), &ConnectionCheck::changed, this,
            &ConnectionCheckWindow::refresh);
    connect(&m_model.connectionCheck(), &ConnectionCheck::finished, this,
            &ConnectionCheckWindow::refresh);
    refresh();
}

// Rebuilds captions, subject, status and the whole findings list each time. A finding with advice
// shows it on a second line, and the full text is repeated as the tooltip.
void ConnectionCheckWindow::refresh()
{
    const int language = m_languageMode();
    applyCaptions(this, PortWindowModel::checkCaptions(language));
    m_subject->setText(m_model.checkSubject(language));
    m_status->setText(m_model.checkStatus(language));
    m_again->setEnabled(!m_model.connectionCheck().isRunning());
    m_findings->clear();
    for (const Finding &finding : m_model.connectionCheck().findings()) {
        QString text = finding.statement;
        if (!finding.advice.isEmpty())
            text += QLatin1Char('\n') + finding.advice;
        auto *item =
            new QListWidgetItem(style()->standardIcon(severityIcon(finding.severity)), text);
        item->setToolTip(text);
        m_findings->addItem(item);
    }
}

// Fixed size: 2×12 + 5×104 = 544 wide and 3×12 + 4×50 + 64 + 28 = 328 high, for four rows of five
// cells, the problem line and the button.
PortWindow::PortWindow(PortWindowModel &model, std::function<int()> languageMode, QWidget *parent)
    : QDialog(parent), m_model(model), m_languageMode(std::move(languageMode))
{
    setObjectName(QStringLiteral("FormCOM"));
    setWindowTitle(QStringLiteral("Com"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(2 * Margin + 5 * CellWidth,
                 3 * Margin + 4 * CellHeight + ProblemHeight + ButtonHeight);
    // Device labels use 85% of the window's font size.
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    // Cells fill rows of five: index 7 is column 2, row 1, at left 12 + 208 = 220 and top 12 + 50
    // = 62, captioned COM8.
    for (int index = 0; index < 20; ++index) {
        const int left = Margin + CellWidth * (index % 5);
        const int top = Margin + CellHeight * (index / 5);
        auto *option = new QRadioButton(QStringLiteral("COM%1").arg(index + 1), this);
        option->setObjectName(QStringLiteral("OptionCOM_%1").arg(index));
        option->setGeometry(left, top, CellWidth - 8, 24);
        // setChecked does not emit clicked, so the marks set in refresh never reach the model.
        connect(option, &QRadioButton::clicked, this, [this, index] { m_model.click(index); });
        m_options[size_t(index)] = option;
        auto *device = new QLabel(this);
        device->setObjectName(QStringLiteral("OptionCOMDevice_%1").arg(index));
        device->setGeometry(left + 20, top + 24, CellWidth - 28, 20);
        device->setFont(small);
        m_devices[size_t(index)] = device;
    }
    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("LabelProblem"));
    m_problem->setGeometry(Margin, Margin + 4 * CellHeight, 5 * CellWidth, ProblemHeight);
    m_problem->setWordWrap(true);
    m_problem->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette red = m_problem->palette();
    red.setColor(QPalette::WindowText, QColor(192, 0, 0));
    m_problem->setPalette(red);
    m_check = new QPushButton(this);
    m_check->setObjectName(QStringLiteral("cmdCheck"));
    // Right-aligned under the problem line, one margin below it.
    m_check->setGeometry(Margin + 5 * CellWidth - 180,
                         Margin + 4 * CellHeight + ProblemHeight + Margin, 180, ButtonHeight);
    connect(m_check, &QPushButton::clicked, this, &PortWindow::startCheck);
    // Shares the model and language source; as a child it is destroyed with this window.
    m_checkWindow = new ConnectionCheckWindow(m_model, m_languageMode, this);
    m_checkWindow->hide();
    connect(&m_model, &PortWindowModel::changed, this, &PortWindow::refresh);
    connect(&m_model.connectionCheck(), &ConnectionCheck::changed, this, &PortWindow::refresh);
    connect(&m_model.connectionCheck(), &ConnectionCheck::finished, this, &PortWindow::refresh);
    refresh();
}

// The window opens only when the model starts a check; refreshing first shows the new run instead
// of the previous run's findings.
void PortWindow::startCheck()
{
    if (!m_model.checkConnection())
        return;
    m_checkWindow->refresh();
    m_checkWindow->show();
    m_checkWindow->raise();
}

void PortWindow::showEvent(QShowEvent *event)
{
    // The texts follow the language in force when the window opens.
    refresh();
    QDialog::showEvent(event);
}

// Each cell reads its enabled state, tooltip, mark and device label from the model, with the
// button's signals blocked while it is set.
void PortWindow::refresh()
{
    const int language = m_languageMode();
    for (int index = 0; index < 20; ++index) {
        QRadioButton *option = m_options[size_t(index)];
        const QSignalBlocker blocker(option);
        option->setEnabled(m_model.enabled(index));
        option->setToolTip(m_model.tooltip(index, language));
        // Radio buttons in one group: clear all, then mark the chosen one (or none).
        option->setAutoExclusive(false);
        option->setChecked(index == m_model.marked());
        option->setAutoExclusive(true);
        m_devices[size_t(index)]->setText(m_model.deviceLabel(index));
        m_devices[size_t(index)]->setEnabled(m_model.enabled(index));
        m_devices[size_t(index)]->setToolTip(option->toolTip());
    }
    // An empty problem hides the line altogether.
    const QString problem = m_model.problem(language);
    m_problem->setText(problem);
    m_problem->setVisible(!problem.isEmpty());
    applyCaptions(this, PortWindowModel::captions(language));
    // The check button stays disabled while a check runs, as the check window's button does.
    m_check->setEnabled(!m_model.connectionCheck().isRunning());
}
