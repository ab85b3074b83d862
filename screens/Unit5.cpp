/*
 * Builds the photo album screen and runs it. The five category labels work as a radio group
 * through their Tag, and choosing one loads that category's three album pictures into the
 * thumbnails. A thumbnail click finds the label whose Tag is 1 in kCategories and reads the same
 * picture number again into the large picture. Clicking the large picture clears it. The
 * accessible names are renamed at each of these steps, so a screen reader names what is shown.
 * "Назад", Escape and the window system's close all hide the album and show the title screen.
 */
#include "screens/Unit5.h"
#include "content/ContentFiles.h"
#include "screens/Unit3.h"
#include "toolkit/Accessibility.h"
#include "toolkit/Fonts.h"

tk::TFormRef<TForm5> Form5;

namespace {

// A category: its label and the pictures of its three thumbnails, left to right.
struct Category {
    // A pointer to member, so the one static table serves any TForm5 and is read with
    // this->*label.
    tk::TLabel *TForm5::*label;
    // For example, with Label3 current the middle thumbnail (position 1) gets album picture 5.
    int pictures[3]; // album picture numbers
};

// In the order the thumbnail handlers test the labels.
const Category kCategories[] = {
    {&TForm5::Label2, {1, 2, 3}},    {&TForm5::Label3, {4, 5, 6}},    {&TForm5::Label5, {7, 8, 9}},
    {&TForm5::Label4, {10, 11, 12}}, {&TForm5::Label1, {13, 14, 15}},
};

// A category label: one of five choices, the current one (Tag 1) checked.
tk::TLabel *makeCategory(TForm5 *form, const char *name, const QString &caption, int top)
{
    // The form is the parent, so the label lives as long as the screen.
    auto *label = new tk::TLabel(form);
    label->setObjectName(QLatin1String(name));
    label->setFont(tk::MakeFont(QStringLiteral("MS Sans Serif"), 24, true));
    label->SetFontColor(Qt::white);
    label->SetCaption(caption);
    label->SetPosition(31, top);
    label->setCursor(Qt::PointingHandCursor);
    label->AccessibleRole = QAccessible::RadioButton;
    // Reads Tag each time it is asked, so the checked state follows chooseCategory with no flag of
    // its own.
    label->Checked = [label] { return label->Tag == 1; };
    return label;
}

// A stretched, centred hot spot; the description tells assistive technology what a click does.
tk::TImage *makePicture(TForm5 *form, const char *name, QRect bounds, const QString &shownName,
                        const QString &description)
{
    auto *image = tk::MakeHotSpot<tk::TImage>(form, name, bounds, shownName);
    image->SetStretch(true);
    image->SetCenter(true);
    image->AccessibleRole = QAccessible::Graphic;
    image->setAccessibleDescription(description);
    return image;
}

// The large picture's bare name, restored when it is cleared and used as the prefix while it shows
// a picture.
const QString kLargeName = QStringLiteral("Крупный снимок");

// How assistive technology names a picture: by its category and its number there.
QString pictureName(const tk::TLabel *category, int position)
{
    // The position starts at zero, so "Природные" at position 2 gives "Природные, снимок 3".
    return category->Caption() + QStringLiteral(", снимок %1").arg(position + 1);
}

} // namespace

TForm5::TForm5()
{
    SetCaption(QStringLiteral("Form5"));
    setAccessibleName(QStringLiteral("География туризма — фотоальбом"));
    SetBorderless(true);
    SetClientSize(800, 600);
    SetColor(Qt::black);

    LMDGraphicLabel1 = new tk::TGraphicLabel(this);
    LMDGraphicLabel1->setObjectName(QStringLiteral("LMDGraphicLabel1"));
    LMDGraphicLabel1->setFont(tk::MakeFont(QStringLiteral("Microsoft Sans Serif"), 37, true));
    LMDGraphicLabel1->SetGradient(QColor(255, 255, 151), QColor(191, 223, 255), 16);
    LMDGraphicLabel1->SetRaised(QColor(234, 255, 234), QColor(160, 160, 160), 1);
    LMDGraphicLabel1->SetCaption(QStringLiteral("Туристские достопримечательности"));
    LMDGraphicLabel1->SetPosition(49, 53);

    // The tops step about 54 pixels down the left side, in caption order rather than table order.
    Label1 = makeCategory(this, "Label1", QStringLiteral("Исторические"), 132);
    Label2 = makeCategory(this, "Label2", QStringLiteral("Природные"), 186);
    Label3 = makeCategory(this, "Label3", QStringLiteral("Культурные"), 240);
    Label4 = makeCategory(this, "Label4", QStringLiteral("Спортивно - рекреационные"), 295);
    Label5 = makeCategory(this, "Label5", QStringLiteral("Развлекательные"), 351);
    Label1->OnClick = [this] { Label1Click(); };
    Label2->OnClick = [this] { Label2Click(); };
    Label3->OnClick = [this] { Label3Click(); };
    Label4->OnClick = [this] { Label4Click(); };
    Label5->OnClick = [this] { Label5Click(); };

    const QString showLarge = QStringLiteral("Показать крупно");
    // The large picture and the three thumbnails stand in separate areas and do not overlap.
    Image4 = makePicture(this, "Image4", {496, 136, 200, 200}, kLargeName, QStringLiteral("Убрать крупный снимок"));
    Image1 = makePicture(this, "Image1", {111, 416, 150, 150}, QStringLiteral("Снимок 1"), showLarge);
    Image2 = makePicture(this, "Image2", {333, 416, 150, 150}, QStringLiteral("Снимок 2"), showLarge);
    Image3 = makePicture(this, "Image3", {539, 416, 150, 150}, QStringLiteral("Снимок 3"), showLarge);
    Image4->OnClick = [this] { Image4Click(); };
    Image1->OnClick = [this] { Image1Click(); };
    Image2->OnClick = [this] { Image2Click(); };
    Image3->OnClick = [this] { Image3Click(); };

    SpeedButton1 = new tk::TSpeedButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->SetBounds(728, 7, 69, 34);
    SpeedButton1->SetCaption(QStringLiteral("Назад"));
    SpeedButton1->setFont(tk::MakeFont(QStringLiteral("MS Sans Serif"), 16, true));
    SpeedButton1->SetFontColor(Qt::yellow);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
    SpeedButton1->OnMouseMove = [this] { SpeedButton1MouseMove(); };
    SpeedButton1->setAccessibleDescription(QStringLiteral("К титульному экрану"));

    SetTabOrder({SpeedButton1, Label1, Label2, Label3, Label4, Label5, Image4, Image1, Image2, Image3});
    // Focus starts on the first category label, not on "Назад", which comes first in the tab
    // order.
    SetActiveControl(Label1);
}

// The clicked label becomes the current category and its pictures fill the
// thumbnails, left to right; a picture that fails to load stops the rest.
// The large picture is left as it is.
void TForm5::chooseCategory(tk::TLabel *chosen)
{
    // One pass gives the chosen label Tag 1 and every other label Tag 0. It sends a state change
    // only where Tag really changed, so clicking the current category again announces nothing.
    const Category *category = nullptr;
    for (const Category &each : kCategories) {
        tk::TLabel *label = this->*each.label;
        const int tag = label == chosen ? 1 : 0;
        if (label->Tag != tag) {
            label->Tag = tag;
            tk::AccessibleStateChanged(label);
        }
        if (label == chosen)
            category = &each;
    }
    // The index here matches the index into pictures, so the left thumbnail always takes a
    // category's first number.
    tk::TImage *const thumbnails[] = {Image1, Image2, Image3};
    for (int position = 0; position < 3; ++position) {
        // With Label4 chosen, the thumbnails load album pictures 10, 11 and 12.
        thumbnails[position]->LoadFromFile(content::AlbumPicture(category->pictures[position]));
        thumbnails[position]->setAccessibleName(pictureName(chosen, position));
    }
}

void TForm5::Label1Click()
{
    chooseCategory(Label1);
}
void TForm5::Label2Click()
{
    chooseCategory(Label2);
}
void TForm5::Label3Click()
{
    chooseCategory(Label3);
}
void TForm5::Label4Click()
{
    chooseCategory(Label4);
}
void TForm5::Label5Click()
{
    chooseCategory(Label5);
}

// The thumbnail's file is read again into the large picture, for whichever
// label is current; with no category chosen nothing happens.
void TForm5::showLarge(int position)
{
    // chooseCategory gives Tag 1 to the chosen label alone, so this loads at most one picture.
    for (const Category &each : kCategories)
        if ((this->*each.label)->Tag == 1) {
            // With Label5 current, position 0 loads album picture 7, the file the left thumbnail
            // already shows.
            Image4->LoadFromFile(content::AlbumPicture(each.pictures[position]));
            // For example "Крупный снимок: Развлекательные, снимок 1".
            Image4->setAccessibleName(kLargeName + QStringLiteral(": ") + pictureName(this->*each.label, position));
        }
}

void TForm5::Image1Click()
{
    showLarge(0);
}
void TForm5::Image2Click()
{
    showLarge(1);
}
void TForm5::Image3Click()
{
    showLarge(2);
}

void TForm5::Image4Click()
{
    // Resetting the name as well keeps a screen reader from naming a picture that is gone.
    Image4->Clear();
    Image4->setAccessibleName(kLargeName);
}

void TForm5::SpeedButton1Click()
{
    // Nothing here resets the album, so the chosen category and the large picture are still there
    // on the next visit.
    Form5->Hide();
    Form3->Show();
}

void TForm5::SpeedButton1MouseMove()
{
    // A hover effect: white while the pointer is over the button, yellow again once it moves over
    // the form.
    SpeedButton1->SetFontColor(Qt::white);
}

void TForm5::FormMouseMove()
{
    SpeedButton1->SetFontColor(Qt::yellow);
}

void TForm5::WindowSystemClose()
{
    SpeedButton1Click();
}

void TForm5::FormKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // Escape with Shift, Ctrl or Alt held does nothing.
    if (key == tk::VK_ESCAPE && modifiers == Qt::NoModifier)
        SpeedButton1Click();
}
