// The program's entry: its resources go in, then the framework runs the application object.
#include "framework/app/CWinApp.h"
#include "res/OrvexResources.h"

int main(int argc, char** argv)
{
  fw::InstallResources(&res::OrvexResources());
  return fw::AfxWinMain(argc, argv);
}
