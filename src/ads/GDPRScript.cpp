// The consent flow: update, load the form, show it while consent is required, load it again.
#include "ads/GDPRScript.h"

#include "platform/Log.h"

// Drives the consent form through a chain of client callbacks. Start sends the update request; an
// answer without error, with a form available, leads to LoadConsentForm, whose result is kept in
// `_consentForm` and shown if the status is Required. Once a show ends without error, a form is
// loaded again and the status checked anew. An error at any step is logged and ends the chain.
eng::ads::ConsentClient* GDPRScript::client() const {
    return eng::ads::ClientsOf(gameObject()->engine()).consent;
}

void GDPRScript::Start() {
    eng::ads::ConsentRequestParameters request;
    request.TagForUnderAgeOfConsent = false;
    request.debugSettings.debugGeography = eng::ads::DebugGeography::EEA;
    request.debugSettings.TestDeviceHashedIds = {TestDeviceHashedId};
    eng::ads::ConsentClient* c = client();
    if (!c) return; // no consent client in this build
    // The handler captures the shared `self_` cell, not `this`: the destructor nulls the cell, so
    // an answer arriving after the component is gone does nothing.
    c->Update(request, [self = self_](std::optional<eng::ads::FormError> error) {
        if (*self) (*self)->OnConsentInfoUpdated(std::move(error));
    });
}

void GDPRScript::OnConsentInfoUpdated(std::optional<eng::ads::FormError> error) {
    if (error) {
        eng::Logger::Error(error->ToString());
        return;
    }
    eng::ads::ConsentClient* c = client();
    if (c && c->IsConsentFormAvailable()) LoadConsentForm();
}

void GDPRScript::LoadConsentForm() {
    eng::ads::ConsentClient* c = client();
    if (!c) return;
    c->LoadConsentForm([self = self_](std::shared_ptr<eng::ads::ConsentForm> form,
                                      std::optional<eng::ads::FormError> error) {
        if (*self) (*self)->OnLoadConsentForm(std::move(form), std::move(error));
    });
}

void GDPRScript::OnLoadConsentForm(std::shared_ptr<eng::ads::ConsentForm> consentForm,
                                   std::optional<eng::ads::FormError> error) {
    if (error) {
        eng::Logger::Error(error->ToString());
        return;
    }
    _consentForm = std::move(consentForm);
    eng::ads::ConsentClient* c = client();
    // With any other status the form is only kept, so the reload after a show ends the loop once
    // the status is no longer Required.
    if (c && _consentForm && c->GetConsentStatus() == eng::ads::ConsentStatus::Required)
        _consentForm->Show([self = self_](std::optional<eng::ads::FormError> e) {
            if (*self) (*self)->OnShowForm(std::move(e));
        });
}

void GDPRScript::OnShowForm(std::optional<eng::ads::FormError> error) {
    if (error) {
        eng::Logger::Error(error->ToString());
        return;
    }
    LoadConsentForm();
}
