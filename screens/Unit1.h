#pragma once
#include "display/CoolDesktop.h"
#include "toolkit/Form.h"
#include "toolkit/FormRef.h"
#include "toolkit/Image.h"
#include "toolkit/SpeedButton.h"

#include <array>

// Modules menu: the course's table of contents with the six modules, the
// bottom bar and the window icons.
class TForm1 : public tk::TForm {
    Q_OBJECT
public:
    TForm1();

    tk::TImage *Image1; // background
    // Module pairs: hot spots Image2..Image12 (even), highlights Image3..Image13 (odd).
    tk::TImage *Image2, *Image3, *Image4, *Image5, *Image6, *Image7;
    tk::TImage *Image8, *Image9, *Image10, *Image11, *Image12, *Image13;
    tk::TSpeedButton *SpeedButton1; // close icon
    tk::TSpeedButton *SpeedButton2; // minimise icon
    tk::TSpeedButton *SpeedButton3; // "Основные термины"
    tk::TSpeedButton *SpeedButton4; // "Тест"
    tk::TSpeedButton *SpeedButton5; // "Задания"
    tk::TSpeedButton *SpeedButton6; // "Инструкция"
    tk::TSpeedButton *SpeedButton7; // "Авторский коллектив"
    tk::TSpeedButton *SpeedButton8; // restore icon (resolution)
    TCoolDesktop *CoolDesktop1;

    void FormCreate() override;
    void Image1MouseMove();
    void Image2MouseMove();
    void Image4MouseMove();
    void Image6MouseMove();
    void Image8MouseMove();
    void Image10MouseMove();
    void Image12MouseMove();
    void Image3Click();
    void Image5Click();
    void Image7Click();
    void Image9Click();
    void Image11Click();
    void Image13Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void SpeedButton8Click();
    // The desktop session is ending: the close query runs and the program ends.
    void SessionEnding();

    void BackgroundMouseMove() override;

protected:
    bool FormCloseQuery() override;
    void FormKeyDown(int key, Qt::KeyboardModifiers modifiers) override;
    void WindowSystemClose() override;
};

// Made at start right after the title screen, not left waiting like the
// screens after it: its creation handler reads the display mode that the
// title screen's switch left, and a failure there is to be seen while the
// program starts, before the title screen.
extern TForm1 *Form1;
// The resolution in force when the modules menu was created.
extern TDisplayResolution SavedResolution;
