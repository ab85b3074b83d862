#include "app/Startup.h"
#include "display/DisplayModes.h"
#include "toolkit/Fonts.h"
#include "toolkit/Form.h"
#include "screens/Unit1.h"
#include "screens/Unit3.h"
#include "toolkit/Application.h"
#include "viewers/UBrouser.h"
#include "viewers/Unit2.h"
#include "viewers/Unit4.h"
#include "viewers/Unit5.h"

void PrepareToolkit()
{
    tk::InstallFontSubstitutions();
    tk::SetScreenSizeProvider([] { return display::displayModes().currentSize(); });
}

void CreateScreens(tk::TApplication &application)
{
    application.CreateForm(Form3);
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    application.CreateForm(frmBrowser);
    application.CreateForm(player);
    application.CreateForm(Form5);
}
