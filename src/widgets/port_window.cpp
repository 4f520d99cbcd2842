#include "port_window.h"

#include "link/port_window_model.h"

#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {
// Each button with its device under it; wide enough that "COM20" and a device name such as
// "ttyUSB10" never reach the next button.
constexpr int CellWidth = 104;
constexpr int CellHeight = 50;
constexpr int Margin = 12;
constexpr int ProblemHeight = 64;
} // namespace

PortWindow::PortWindow(PortWindowModel &model, std::function<int()> languageMode, QWidget *parent)
    : QDialog(parent), m_model(model), m_languageMode(std::move(languageMode))
{
    setObjectName(QStringLiteral("FormCOM"));
    setWindowTitle(QStringLiteral("Com"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(2 * Margin + 5 * CellWidth, 2 * Margin + 4 * CellHeight + ProblemHeight);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    for (int index = 0; index < 20; ++index) {
        const int left = Margin + CellWidth * (index % 5);
        const int top = Margin + CellHeight * (index / 5);
        auto *option = new QRadioButton(QStringLiteral("COM%1").arg(index + 1), this);
        option->setObjectName(QStringLiteral("OptionCOM_%1").arg(index));
        option->setGeometry(left, top, CellWidth - 8, 24);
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
    connect(&m_model, &PortWindowModel::changed, this, &PortWindow::refresh);
    refresh();
}

void PortWindow::showEvent(QShowEvent *event)
{
    // The texts follow the language in force when the window opens.
    refresh();
    QDialog::showEvent(event);
}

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
    const QString problem = m_model.problem(language);
    m_problem->setText(problem);
    m_problem->setVisible(!problem.isEmpty());
}
