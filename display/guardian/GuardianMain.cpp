// The display guardian: started by the course book with its end of a socket
// as file 3, and with the course book's private runtime folder as its
// argument where it made one; puts the display layout back should the course
// book end without having done so, and removes that folder.
#include "display/randr/DisplayGuardian.h"
#include "toolkit/runtimedir/RuntimeDir.h"

int main(int argc, char *argv[])
{
    display::guardian::serve();
    if (argc > 1)
        tk::RemoveFolderTree(argv[1]);
    return 0;
}
