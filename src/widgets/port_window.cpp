#include "port_window.h"

#include "twips.h"

#include "link/port_window_model.h"

#include <QRadioButton>
#include <QSignalBlocker>

PortWindow::PortWindow(PortWindowModel &model, std::function<int()> languageMode, QWidget *parent)
    : QDialog(parent), m_model(model), m_languageMode(std::move(languageMode))
{
    setObjectName(QStringLiteral("FormCOM"));
    setWindowTitle(QStringLiteral("Com"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(twips(5145), twips(3000));
    for (int index = 0; index < 20; ++index) {
        auto *option = new QRadioButton(QStringLiteral("COM%1").arg(index + 1), this);
        option->setObjectName(QStringLiteral("OptionCOM_%1").arg(index));
        option->setGeometry(16 + 64 * (index % 5), 20 + 40 * (index / 5), 62, 28);
        connect(option, &QRadioButton::clicked, this, [this, index] { m_model.click(index); });
        m_options[size_t(index)] = option;
    }
    connect(&m_model, &PortWindowModel::changed, this, &PortWindow::refresh);
    refresh();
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
    }
}
