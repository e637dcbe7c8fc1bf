#pragma once
// The user's shortcut keys: each accelerator table starts as its resource and the user may give
// keys to commands, take them away, or reset the table. A customized table is saved in the
// profile and read back the first time it is asked for; a saved entry that does not read is
// skipped and the others kept. The frame installs a table's keys and follows its changes.
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>

namespace fw {

class Profile;
class ProfileOwner;

struct KeyBinding {
  QKeySequence key;
  unsigned command;
  bool operator==(const KeyBinding&) const = default;
};

// The entries of accelerator resource tableId, in their stored order.
QList<KeyBinding> ResourceKeyBindings(unsigned tableId);

class KeyboardManager : public QObject {
  Q_OBJECT
public:
  // Reads and saves in the owner's profile as it is at the time (none: nothing is read or saved).
  explicit KeyboardManager(ProfileOwner& profiles);

  const QList<KeyBinding>& Table(unsigned tableId);
  QList<QKeySequence> KeysOf(unsigned tableId, unsigned command);
  // The command key is bound to, or 0.
  unsigned CommandOfKey(unsigned tableId, const QKeySequence& key);

  // Binds key (its first key combination) to command. A command that had the key loses it;
  // that command is returned (0 when the key was free or empty).
  unsigned AssignKey(unsigned tableId, unsigned command, const QKeySequence& key);
  bool RemoveKey(unsigned tableId, unsigned command, const QKeySequence& key);
  // The table as its resource has it again; the saved customization is dropped.
  void ResetAll(unsigned tableId);

  static QKeySequence SingleKey(const QKeySequence& key);

signals:
  void TableChanged(unsigned tableId);

private:
  QList<KeyBinding>& Loaded(unsigned tableId);
  void Save(unsigned tableId);

  Profile* CurrentProfile() const;

  ProfileOwner& m_profiles;
  QHash<unsigned, QList<KeyBinding>> m_tables;
};

} // namespace fw
