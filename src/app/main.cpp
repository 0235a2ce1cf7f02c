#include "desktopservices.h"
#include "runtremvik.h"

int main(int argc, char *argv[])
{
    SystemDesktopServices services;
    return runTremvik(argc, argv, services);
}
