#pragma once

#include <QDialog>

class CalibrationModel;
class QLabel;
class QSlider;

/// The power calibration window `Form2`: a slider with its value above it for the high power
/// (`Slider1`, `Lblpower1`) and for the low power (`Slider3`, `Lblpower3`), and OK (`Command1`).
/// The sliders move only while the model enables them. The close box hides the window without
/// storing; the sliders keep their positions for the next opening.
class CalibrationWindow : public QDialog
{
    Q_OBJECT
public:
    CalibrationWindow(CalibrationModel &model, QWidget *parent = nullptr);

private:
    void refresh();

    CalibrationModel &m_model;
    QSlider *m_high = nullptr;
    QSlider *m_low = nullptr;
    QLabel *m_highLabel = nullptr;
    QLabel *m_lowLabel = nullptr;
};
