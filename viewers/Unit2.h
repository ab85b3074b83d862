#pragma once
#include "toolkit/Form.h"

// Glossary screen: the basic terms of the course by initial letter, in a
// maximised window with its own browser.
class TForm2 : public tk::TForm {
    Q_OBJECT
public:
    TForm2();
};

extern TForm2 *Form2;
