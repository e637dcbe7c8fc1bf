#pragma once
// What personalized menus show, process-wide: the basic commands (always shown), the commands
// the user has chosen (shown from then on), and the two options of the customization dialog.
// The usage counts and options live in the profile of whoever hands over the basic commands;
// handing them over reads them, so the frame's creation is where personalization starts.
#include <QHash>
#include <QSet>
#include <cstdint>
#include <span>

namespace fw {

class Profile;
class ProfileOwner;

class MenuPersonalization {
public:
  static MenuPersonalization& Instance();

  // Keeps its own copy of ids, then reads the saved usage and options from the profiles' owner,
  // where they are saved from then on (none: they are kept in memory only).
  void SetBasicCommands(std::span<const std::uint16_t> ids, ProfileOwner* profiles);
  bool IsBasic(unsigned id) const { return m_basic.contains(id); }

  // Commands that personalized menus never hide or count: numbered entries the framework makes
  // (recent files, the child windows of the Window menu).
  static bool IsStandardCommand(unsigned id);
  // One use of id from a menu, a toolbar or a key; ignored in customize mode and for
  // standard and basic commands. The count is saved at once.
  void RecordUse(unsigned id);
  int UseCount(unsigned id) const { return m_usage.value(id, 0); }
  // Forgets every use, in memory and in the profile: menus hide what they hid at first.
  void ResetUsageData();

  // Whether a menu item of id is shown while its menu is not expanded.
  bool ShowsInShortMenu(unsigned id) const;
  // Menus show everything while this is off or while the customization dialog is open.
  bool MenusArePersonalized() const { return m_bRecentlyUsedFirst && !m_bCustomizeMode; }

  // "Menus show recently used commands first" (on by default).
  void SetRecentlyUsedMenus(bool on);
  bool RecentlyUsedMenus() const { return m_bRecentlyUsedFirst; }
  // "Show full menus after a short delay" (on by default): resting on the expand item expands.
  void SetShowAllMenusAfterDelay(bool on);
  bool ShowAllMenusAfterDelay() const { return m_bShowAllAfterDelay; }

  // Set by the customization dialog while it is open: nothing is counted and menus show in full.
  void SetCustomizeMode(bool on) { m_bCustomizeMode = on; }

private:
  MenuPersonalization() = default;
  Profile* CurrentProfile() const;
  void ReadSaved();
  void SaveUsage() const;

  ProfileOwner* m_pProfiles = nullptr;
  QSet<unsigned> m_basic;
  QHash<unsigned, int> m_usage;
  bool m_bRecentlyUsedFirst = true;
  bool m_bShowAllAfterDelay = true;
  bool m_bCustomizeMode = false;
};

} // namespace fw
