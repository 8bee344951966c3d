// BGHandler: gives its scene the background of the chosen theme when the scene starts.
#pragma once
#include <vector>

#include "platform/GameObject.h"
#include "platform/PaintedPicture.h"
#include "platform/UI.h"

class BGHandler : public eng::Component {
  public:
    std::vector<eng::PaintedPictureRef> BGS; // one picture per theme index
    eng::Backdrop* BG = nullptr;             // what shows the background

    // Shows the picture of the stored "SelectedTheme"; a choice without a picture leaves the
    // background as the scene has it.
    void SetBG();

  protected:
    void Start() override { SetBG(); }
};
