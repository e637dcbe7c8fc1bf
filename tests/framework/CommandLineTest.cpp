/*
 * Runs a table of argument lists through ParseArgs and compares what is left in the info object:
 * the command, the files, the hand-over flag and the printer name. A row gets an info object of
 * its own, so no result carries over to the next. Rows of bad usage state the other fields too:
 * --print with a.bmp and b.bmp is refused, yet both names stay in the file list.
 */
#include "framework/app/CCommandLineInfo.h"

#include <gtest/gtest.h>

using fw::CCommandLineInfo;

namespace {

struct Case {
  QStringList args;
  CCommandLineInfo::ShellCommand command;
  QStringList files;
  bool handOver = false;
  QString printer = {};
};

class CommandLineForms : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineForms, ParseIntoTheRequestedCommand)
{
  const Case& c = GetParam();
  CCommandLineInfo info;
  info.ParseArgs(c.args);
  EXPECT_EQ(info.m_nShellCommand, c.command) << qPrintable(c.args.join(' ')) << " " << qPrintable(info.m_strError);
  EXPECT_EQ(info.m_files, c.files);
  // value(0) of an empty list is an empty string, so a row without files also demands an empty
  // first name. With a.bmp and b c.bmp the expected name is a.bmp.
  EXPECT_EQ(info.m_strFileName, c.files.value(0));
  EXPECT_EQ(info.m_bHandOver, c.handOver);
  EXPECT_EQ(info.m_strPrinterName, c.printer);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, CommandLineForms, ::testing::Values(
  Case{{}, CCommandLineInfo::FileNew, {}},
  Case{{"a.bmp"}, CCommandLineInfo::FileOpen, {"a.bmp"}},
  Case{{"a.bmp", "b c.bmp"}, CCommandLineInfo::FileOpen, {"a.bmp", "b c.bmp"}},
  Case{{"--shell-open", "/x/a.bmp", "/y/b.bmp"}, CCommandLineInfo::FileOpen, {"/x/a.bmp", "/y/b.bmp"}, true},
  Case{{"--print", "a.bmp"}, CCommandLineInfo::FilePrint, {"a.bmp"}},
  Case{{"--print-to", "out.pdf", "a.bmp"}, CCommandLineInfo::FilePrintTo, {"a.bmp"}, false, "out.pdf"},
  Case{{"--", "-dash.bmp"}, CCommandLineInfo::FileOpen, {"-dash.bmp"}},
  Case{{"-h"}, CCommandLineInfo::ShowHelp, {}},
  Case{{"a.bmp", "--help"}, CCommandLineInfo::ShowHelp, {}},
  Case{{"--version"}, CCommandLineInfo::ShowVersion, {}},
  Case{{"--bogus"}, CCommandLineInfo::BadUsage, {}},
  Case{{"--shell-open"}, CCommandLineInfo::BadUsage, {}, true},
  Case{{"--print"}, CCommandLineInfo::BadUsage, {}},
  Case{{"--print", "a.bmp", "b.bmp"}, CCommandLineInfo::BadUsage, {"a.bmp", "b.bmp"}},
  Case{{"--print-to", "p"}, CCommandLineInfo::BadUsage, {}, false, "p"},
  Case{{"--print-to"}, CCommandLineInfo::BadUsage, {}}));
// clang-format on

} // namespace
