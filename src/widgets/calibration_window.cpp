/*
 * Builds the debug window with a slider frame for the high transmit power and one for the low, and
 * ties both to CalibrationModel in each direction. Slider moves go straight to setHighLevel or
 * setLowLevel. The model's changed signal calls refresh, which copies the enabled state, the
 * levels and the value labels back. OK calls the model's ok and hides the window.
 */
#include "calibration_window.h"

#include "dialogs/calibration_model.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

namespace {

constexpr int Margin = 10;
constexpr int FrameWidth = 320;
constexpr int FrameHeight = 84;
constexpr int EndLabelWidth = 36;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;

// Builds one group box: a centred value label at the top, and below it the slider between the 最小
// and 最大 end labels. It returns the slider and passes the value label out through valueLabel. All
// positions are relative to the box.
QSlider *addPowerFrame(QWidget *window, int top, const char *frame, const QString &title,
                       const char *slider, const char *value, const char *minimum,
                       const char *maximum, QLabel **valueLabel)
{
    auto *box = new QGroupBox(title, window);
    box->setObjectName(QLatin1String(frame));
    box->setGeometry(Margin, top, FrameWidth, FrameHeight);

    const int sliderLeft = 8 + EndLabelWidth;
    // The slider leaves room for an end label on each side: with FrameWidth 320 and sliderLeft 44,
    // it is 232 wide, running from 44 to 276.
    const int sliderWidth = FrameWidth - 2 * sliderLeft;
    auto *label = new QLabel(box);
    label->setObjectName(QLatin1String(value));
    label->setAlignment(Qt::AlignCenter);
    // Centred over the slider: 44 + 116 - 30 = 130, so the 60-wide label spans 130 to 190.
    label->setGeometry(sliderLeft + sliderWidth / 2 - 30, 22, 60, 18);
    *valueLabel = label;

    auto *control = new QSlider(Qt::Horizontal, box);
    control->setObjectName(QLatin1String(slider));
    // Each slider runs from 0 to the model's Maximum, one step per arrow key and five per page.
    control->setRange(0, CalibrationModel::Maximum);
    control->setSingleStep(1);
    control->setPageStep(5);
    control->setTickPosition(QSlider::NoTicks);
    control->setGeometry(sliderLeft, 44, sliderWidth, 24);

    auto *low = new QLabel(QStringLiteral("最小"), box);
    low->setObjectName(QLatin1String(minimum));
    low->setGeometry(8, 47, EndLabelWidth, 18);
    auto *high = new QLabel(QStringLiteral("最大"), box);
    high->setObjectName(QLatin1String(maximum));
    high->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    high->setGeometry(FrameWidth - 8 - EndLabelWidth, 47, EndLabelWidth, 18);
    return control;
}

} // namespace

CalibrationWindow::CalibrationWindow(CalibrationModel &model, QWidget *parent)
    : QDialog(parent), m_model(model)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Debug"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    m_high = addPowerFrame(this, Margin, "Frame1", QStringLiteral("发射高功率"), "Slider1",
                           "Lblpower1", "Label3", "Label7", &m_highLabel);
    // The second frame sits one margin below the first: 2 × 10 + 84 = 104.
    m_low = addPowerFrame(this, 2 * Margin + FrameHeight, "Frame2", QStringLiteral("发射低功率"),
                          "Slider3", "Lblpower3", "Label6", "Label8", &m_lowLabel);
    // Tracking makes the value label follow while the slider is dragged, not only on release.
    m_high->setTracking(true);
    m_low->setTracking(true);
    connect(m_high, &QSlider::valueChanged, &m_model, &CalibrationModel::setHighLevel);
    connect(m_low, &QSlider::valueChanged, &m_model, &CalibrationModel::setLowLevel);

    // Below both frames, with a margin after each: 3 × 10 + 2 × 84 = 198. The window is then 340
    // wide and 198 + 25 + 10 = 233 high.
    const int buttonTop = 3 * Margin + 2 * FrameHeight;
    auto *ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setGeometry(Margin + (FrameWidth - ButtonWidth) / 2, buttonTop, ButtonWidth, ButtonHeight);
    connect(ok, &QPushButton::clicked, this, [this] {
        m_model.ok();
        hide();
    });

    setFixedSize(2 * Margin + FrameWidth, buttonTop + ButtonHeight + Margin);
    connect(&m_model, &CalibrationModel::changed, this, &CalibrationWindow::refresh);
    refresh();
}

void CalibrationWindow::refresh()
{
    // Blocked so that the setValue calls below do not send valueChanged back into the model's
    // setters while the model is reporting its own change.
    const QSignalBlocker highBlocker(m_high);
    const QSignalBlocker lowBlocker(m_low);
    m_high->setEnabled(m_model.slidersEnabled());
    m_low->setEnabled(m_model.slidersEnabled());
    m_high->setValue(m_model.highLevel());
    m_low->setValue(m_model.lowLevel());
    m_highLabel->setText(m_model.highLabel());
    m_lowLabel->setText(m_model.lowLabel());
}
