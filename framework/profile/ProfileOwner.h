#pragma once
// Whoever keeps the profile and hands it to the services that read and save settings there. It
// is asked each time, as the profile may be opened late or replaced (a new registry key).
namespace fw {

class Profile;

class ProfileOwner {
public:
  virtual ~ProfileOwner() = default;
  // The profile in use now; null when there is none (settings are then neither read nor saved).
  virtual Profile* GetProfile() = 0;
};

} // namespace fw
