#pragma once
#include "toolkit/Form.h"
#include "toolkit/FormRef.h"
#include "toolkit/GraphicLabel.h"
#include "toolkit/Image.h"
#include "toolkit/Label.h"
#include "toolkit/SpeedButton.h"

// Photo album: pictures of tourist attractions in five categories.
class TForm5 : public tk::TForm {
    Q_OBJECT
public:
    TForm5();

    tk::TGraphicLabel *LMDGraphicLabel1; // "Туристские достопримечательности"
    tk::TLabel *Label1;                  // "Исторические"
    tk::TLabel *Label2;                  // "Природные"
    tk::TLabel *Label3;                  // "Культурные"
    tk::TLabel *Label4;                  // "Спортивно - рекреационные"
    tk::TLabel *Label5;                  // "Развлекательные"
    tk::TImage *Image4;                  // large picture
    tk::TImage *Image1;                  // thumbnail, left
    tk::TImage *Image2;                  // thumbnail, middle
    tk::TImage *Image3;                  // thumbnail, right
    tk::TSpeedButton *SpeedButton1;      // "Назад"

    void Label1Click();
    void Label2Click();
    void Label3Click();
    void Label4Click();
    void Label5Click();
    void Image1Click();
    void Image2Click();
    void Image3Click();
    void Image4Click();
    void SpeedButton1Click();
    void SpeedButton1MouseMove();

protected:
    void FormMouseMove() override;
    // Closing the album from the window system goes back to the title
    // screen, as "Назад" does, rather than leaving no window on screen.
    void WindowSystemClose() override;
    // Escape goes back as "Назад" does.
    void FormKeyDown(int key, Qt::KeyboardModifiers modifiers) override;

private:
    void chooseCategory(tk::TLabel *chosen);
    void showLarge(int position);
};

extern tk::TFormRef<TForm5> Form5;
