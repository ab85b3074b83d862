#pragma once
#include "toolkit/Form.h"

// Photo album: pictures of tourist attractions in five categories.
class TForm5 : public tk::TForm {
    Q_OBJECT
public:
    TForm5();
};

extern TForm5 *Form5;
