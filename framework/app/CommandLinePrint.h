#pragma once
// The command line's print requests: print the named file on the default printer, or on a named
// one (a name ending in .pdf is a PDF file to write), through its view's direct print. Nobody is
// there to answer a message box, so the framework's messages go to standard error meanwhile. A
// file that opens but cannot be read is not printed. Whether the file was printed shows in the
// printer setup's count of printed jobs.
namespace fw {

class CCommandLineInfo;
class CWinApp;

void PrintFromCommandLine(CWinApp& app, const CCommandLineInfo& info);

} // namespace fw
