#pragma once

#include <QComboBox>

/// A drop-down list that tells when the user opens it.
class DropDownList : public QComboBox
{
    Q_OBJECT
public:
    using QComboBox::QComboBox;

    void showPopup() override
    {
        emit droppedDown();
        QComboBox::showPopup();
    }

signals:
    void droppedDown();
};
