#pragma once
#include "toolkit/Form.h"

// Video player: the course video in a small skinned window.
class Tplayer : public tk::TForm {
    Q_OBJECT
public:
    Tplayer();
};

extern Tplayer *player;
