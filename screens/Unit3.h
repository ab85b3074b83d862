#pragma once
#include "screens/QalixImage.h"
#include "toolkit/Form.h"
#include "toolkit/FormRef.h"
#include "toolkit/Image.h"
#include "toolkit/Panel.h"
#include "toolkit/SpeedButton.h"

// Title screen: the course introduction, the way to the modules menu, the
// photo album and the video, and the exit.
class TForm3 : public tk::TForm {
    Q_OBJECT
public:
    TForm3();

    tk::TImage *Image1;             // background
    TQalixImage *QalixImage1;       // "О курсе"
    TQalixImage *QalixImage2;       // "Цели и задачи"
    TQalixImage *QalixImage3;       // "Приобретаемые навыки"
    TQalixImage *QalixImage4;       // "Использованные литературы"
    tk::TSpeedButton *SpeedButton1; // "Выход"
    tk::TImage *Image3;             // arrow to the modules menu
    tk::TPanel *Panel1;             // frame of the video thumbnail
    tk::TImage *Image4;             // animated video thumbnail
    tk::TPanel *Panel2;             // "Фотоальбом"

    void FormCreate() override;
    void Image1MouseMove();
    void QalixImage1MouseMove();
    void QalixImage2MouseMove();
    void QalixImage3MouseMove();
    void QalixImage4MouseMove();
    void Image3MouseMove();
    void QalixImage1Click();
    void QalixImage2Click();
    void QalixImage3Click();
    void QalixImage4Click();
    void Image3Click();
    void Panel2Click();
    void Image4Click();
    void Panel1Click();
    void SpeedButton1Click();

    void BackgroundMouseMove() override;
};

extern tk::TFormRef<TForm3> Form3;
