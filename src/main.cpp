/*
 * Hands the command line to RunApplication and returns its exit status.
 */
#include "ui/app/Application.h"

int main(int argc, char** argv)
{
    return byteloom::RunApplication(argc, argv);
}
