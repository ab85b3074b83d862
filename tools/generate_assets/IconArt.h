#pragma once
// Small pictures: the glossary tool bar buttons (16 x 16, drawn pixel by
// pixel so they stay crisp) and the application icon.
#include <QImage>

namespace art {

QImage toolbarDoor();       // an open door in a brown frame
QImage toolbarBookClosed(); // a closed blue book
QImage toolbarBookOpen();   // an open white book

// A globe with an open book in front; size is the side in pixels.
QImage applicationIcon(int size);

} // namespace art
