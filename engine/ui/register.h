#pragma once

namespace eng {
/// Registers Canvas, UIRect, UIImage, UILabel, UIButton, UISlider, UIAnimator, UiEventSystem,
/// AudioSource and ScriptedInput (adding a type twice does nothing).
void registerUiAudioComponents();
}  // namespace eng
