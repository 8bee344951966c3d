// GDPRScript: asks the consent service whether the player must be asked, and shows its form
// while consent is required. Runs by itself once per start of its scene; nothing waits for it.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/Engine.h"
#include "platform/ads/AdClients.h"

class GDPRScript : public eng::Component {
  public:
    // The hashed identifier of the consent test device, 32 hexadecimal digits (a setting).
    std::string TestDeviceHashedId;

  private:
    std::shared_ptr<eng::ads::ConsentForm> _consentForm;

  protected:
    void Start() override;

  private:
    void OnConsentInfoUpdated(std::optional<eng::ads::FormError> error);
    void LoadConsentForm();
    void OnLoadConsentForm(std::shared_ptr<eng::ads::ConsentForm> consentForm,
                           std::optional<eng::ads::FormError> error);
    void OnShowForm(std::optional<eng::ads::FormError> error);
    eng::ads::ConsentClient* client() const;
    std::shared_ptr<GDPRScript*> self_ = std::make_shared<GDPRScript*>(this);

  public:
    ~GDPRScript() override { *self_ = nullptr; }
};
