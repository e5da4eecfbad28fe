#pragma once

namespace lm {

// One builder per scene; each creates the scene's objects and wires them together.
void BuildEntryScene();
void BuildMainScene();
void BuildLoadGameScene();
void BuildMainMenuScene();
// A developer's scene with every widget and both dialogs: `ledgemaker --scene widgetGallery`.
void BuildWidgetGalleryScene();
// The level screen: the level handed over in the registry, played or edited.
void BuildLevelBaseScene();
// The tutorial: the bundled tutorial level played on the level screen, with a hint at each step.
void BuildTutorialHubScene();

}  // namespace lm
