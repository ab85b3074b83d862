// The display guardian: started by the course book with its end of a socket
// as file 3; puts the display layout back should the course book end without
// having done so.
#include "display/DisplayGuardian.h"

int main()
{
    display::guardian::serve();
}
