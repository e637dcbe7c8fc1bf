#pragma once
// The application object, made so that a start without a display ends plainly: Qt's platform
// plugin ends the process with abort() when it can open no display, which a user sees as a
// crash with a screen of advice about plugins.
#include <QApplication>
#include <memory>

namespace fw {

// Makes the application object, on XWayland in a Wayland session (see WaylandSession.h), saying
// so in one line on standard error where that overrides a request. Where no display can be opened, writes one line
// saying so on standard error and ends the process with status 1. Qt's messages while the object is made are held back
// and passed on once it exists. argc must outlive the object, as for QApplication.
std::unique_ptr<QApplication> MakeApplicationOrEnd(int& argc, char** argv, const QString& program);

} // namespace fw
