#pragma once
// The numbers of the commands and strings that the framework itself handles or loads.
namespace fw::cmd {

enum : unsigned {
  FileNew = 0xE100,
  FileOpen = 0xE101,
  FileClose = 0xE102,
  FileSave = 0xE103,
  FileSaveAs = 0xE104,
  FilePrintSetup = 0xE106,
  FilePrint = 0xE107,
  FilePrintDirect = 0xE108,
  FilePrintPreview = 0xE109,
  FileMruFirst = 0xE110,
  FileMruLast = 0xE11F,
  WindowNew = 0xE130,
  WindowArrange = 0xE131,
  WindowCascade = 0xE132,
  WindowTileHorz = 0xE133,
  WindowTileVert = 0xE134,
  AppAbout = 0xE140,
  AppExit = 0xE141,
  NextPane = 0xE150,
  PrevPane = 0xE151,
  ViewToolbar = 0xE800,
  ViewStatusBar = 0xE801,
  // Status bar panes that show their text while a lock key is on.
  IndicatorCaps = 0xE701,
  IndicatorNum = 0xE702,
  IndicatorScroll = 0xE703,
  // The first of the commands the Window menu's child-window entries carry.
  FirstMdiChild = 0xFF00,
};

} // namespace fw::cmd

// The control ids of the frame's own bars.
namespace fw::ctrl {

enum : unsigned {
  MenuBar = 0xE806,
};

} // namespace fw::ctrl

namespace fw::str {

enum : unsigned {
  AppTitle = 0xE000,     // the application's title
  IdleMessage = 0xE001,  // the status bar's idle prompt
  MdiChild = 0xEF1F,     // prompt of a child-window entry of the Window menu
  PreviewClose = 0xF005, // prompt of Close while print preview is shown
};

} // namespace fw::str
