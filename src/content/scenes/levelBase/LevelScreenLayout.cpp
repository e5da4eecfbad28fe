#include "content/scenes/levelBase/LevelScreenLayout.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "content/ArtLibrary.h"
#include "content/SoundLibrary.h"
#include "content/pieces/PieceCatalogue.h"
#include "content/templates/CharacterTemplate.h"
#include "content/templates/Colours.h"
#include "content/templates/LevelScreenTemplates.h"
#include "content/templates/WidgetTemplates.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/PrepareAhead.h"
#include "engine/render/QuadRenderer.h"
#include "engine/text/TextLabel.h"
#include "framework/services/KTRAudioTransmitter.h"
#include "framework/ui/DialogBgCreator.h"
#include "framework/ui/InputManager.h"
#include "framework/ui/InputReceiver.h"
#include "framework/ui/KTRButton3D.h"
#include "framework/ui/PopUp.h"
#include "framework/ui/ScreenLayout.h"
#include "framework/ui/ScrollInputCtrl.h"
#include "framework/ui/ScrollZone.h"
#include "framework/ui/UIToScreen.h"
#include "levelscene/EditHistoryCtrl.h"
#include "levelscene/EditorCameraCtrl.h"
#include "levelscene/LevelCreateManager.h"
#include "levelscene/LevelManager.h"
#include "levelscene/LevelSaveNotice.h"
#include "levelscene/LevelScreenFit.h"
#include "levelscene/PaletteCtrl.h"
#include "levelscene/ScreenshotCtrl.h"
#include "levelscene/ThumbnailCtrl.h"
#include "levelscene/UICtrl.h"
#include "play/CharInput.h"

namespace lm {
namespace {

using L = LevelScreenLayout;
using T = LevelScreenTemplates;
using B = TemplateBuilder;
using Style = TemplateBuilder::Style;

// The level is drawn crisp at the closest zoom.
constexpr float kClosestCamSize = UICtrl::kPlayCamSize / 2.0f;
// The placement area lies behind every piece and beyond the editor's probes, which reach from
// 2 in front of the level's plane to 3 behind it; it moves with the camera.
constexpr float kPlacementAreaZ = 5.0f;
constexpr float kPlacementAreaSide = 1000.0f;
// Taller than any screen the palette may stand on, in interface units.
constexpr float kPaletteColumnHeight = 24.0f;
// How far the thumbnail's button stands in from the right; the zoom's label, on a plate of its
// own, keeps this gap to the zoom's button.
constexpr float kThumbnailButtonX = 3.45f;
constexpr glm::vec2 kZoomPlate{1.5f, 1.0f};
constexpr float kZoomPlateGap = 0.2f;

GameObject* Placed(const char* name, glm::vec3 at, int layer, Transform* parent = nullptr) {
  GameObject* o = CreateGameObject(name, parent);
  o->SetLayer(layer);
  o->transform().SetLocalPosition(at);
  return o;
}

Camera* AddCamera(const char* name, float depth, int layer, float z, float size) {
  auto* camera = Placed(name, {0.0f, 0.0f, z}, layer)->AddComponent<Camera>();
  camera->orthographicSize = size;
  camera->depth = depth;
  camera->cullingMask = 1u << layer;
  camera->clearFlags = CameraClearFlags::DepthOnly;
  return camera;
}

KTRAudioTransmitter* Sound(const char* name, std::string_view clip) {
  GameObject* o = CreateGameObject(name);
  auto* source = o->AddComponent<AudioSource>();
  source->SetClip(SoundLibrary::Get(clip));
  auto* emitter = o->AddComponent<KTRAudioTransmitter>();
  emitter->audioTrack = source;
  return emitter;
}

// Every button of the tree calls its handler on the level screen's object.
void Aim(GameObject& tree, GameObject& target) {
  for (KTRButton3D* button : tree.GetComponentsInChildren<KTRButton3D>(true))
    button->callFunctionOn = &target;
}

// The objects that the fitters pin to the corners and edges of the safe area; the palette's
// edge keeps to its left side but runs the screen's full height.
struct Anchors {
  UIToScreen* fitter;
  UIToScreen* sideFitter;
  static Transform* AddTo(UIToScreen& to, const char* name, glm::vec2 ratio, Transform& parent) {
    GameObject* o = Placed(name, {}, L::kInterfaceLayer, &parent);
    to.screenObjsToUpdate.emplace_back(&o->transform());
    to.ratioToCamSize.push_back(ratio);
    return &o->transform();
  }
  Transform* Add(const char* name, glm::vec2 ratio, Transform& parent) {
    return AddTo(*fitter, name, ratio, parent);
  }
  Transform* AddSide(const char* name, glm::vec2 ratio, Transform& parent) {
    return AddTo(*sideFitter, name, ratio, parent);
  }
};

struct Parts {
  Camera* level;
  Camera* interface;
  Camera* dialogs;
  ScrollInputCtrl* scroll;
  Style ui;
  // A thumb's size in interface units.
  float thumbUnits;
  LevelScreenFit* screenFit;  // it places the zoom
  GameObject* screenObject;   // the level screen's, target of every button
  // The level screen's components, each answering the buttons of its job.
  UICtrl* ctrl;
  EditorCameraCtrl* camera;
  PaletteCtrl* palette;
  ThumbnailCtrl* thumbnail;
  EditHistoryCtrl* history;
  LevelSaveNotice* notice;
  PopUp* refusal = nullptr;  // the editor's, made with the controls
};

// The level screen's components while the controls are made, then on the screen's object.
struct ScreenCopies {
  UICtrl ctrl;
  EditorCameraCtrl camera;
  PaletteCtrl palette;
  ThumbnailCtrl thumbnail;
  EditHistoryCtrl history;
  LevelSaveNotice notice;

  void AimAt(Parts& s) {
    s.ctrl = &ctrl;
    s.camera = &camera;
    s.palette = &palette;
    s.thumbnail = &thumbnail;
    s.history = &history;
    s.notice = &notice;
  }
  // The controller first, so that a frame feeds the character before it reads the editor's keys.
  void AddTo(Parts& s) const {
    GameObject& o = *s.screenObject;
    s.ctrl = o.AddComponent<UICtrl>(ctrl);
    s.camera = o.AddComponent<EditorCameraCtrl>(camera);
    s.palette = o.AddComponent<PaletteCtrl>(palette);
    s.thumbnail = o.AddComponent<ThumbnailCtrl>(thumbnail);
    s.history = o.AddComponent<EditHistoryCtrl>(history);
    s.notice = o.AddComponent<LevelSaveNotice>(notice);
    s.ctrl->editorCamera = s.camera;
    s.ctrl->palette = s.palette;
    s.thumbnail->saveNotice = s.notice;
  }
};

// No smaller than a thumb; a caption stands on a plate, as it may lie over the level.
KTRButton3D* IconAt(Transform& anchor, const Parts& s, std::string_view icon, float scale,
                    const char* function, glm::vec2 at, std::string_view captionId = {}) {
  const float side = std::max(scale, s.thumbUnits);
  KTRButton3D* button =
      B::Place(*T::CaptionedIcon(s.ui, icon, side, function, captionId, true), at, &anchor);
  button->callFunctionOn = s.screenObject;
  return button;
}

CharInput* TouchAt(Transform& anchor, const Parts& s, std::string_view icon, glm::vec2 at) {
  CharInput* button = B::Place(*T::TouchButton(s.ui, icon), at, &anchor);
  button->cameraInput = s.interface;
  button->distanceFromCam = L::kCameraDistance;
  return button;
}

void PlayControls(Transform& root, Anchors& anchors, const Parts& s) {
  GameObject* play = Placed("PlayControls", {}, L::kInterfaceLayer, &root);
  Transform& p = play->transform();
  Transform* lowerLeft = anchors.Add("LowerLeft", {-1.0f, -1.0f}, p);
  Transform* lowerRight = anchors.Add("LowerRight", {1.0f, -1.0f}, p);
  Transform* upperRight = anchors.Add("UpperRight", {1.0f, 1.0f}, p);
  // Big enough for a thumb, and apart enough that a thumb meets one at a time.
  // Across a phone held upright, whose safe area is some 7.2 units wide, they stay apart too.
  s.ctrl->charInputMoveL = TouchAt(*lowerLeft, s, "arrow_left", {1.25f, 1.35f});
  s.ctrl->charInputMoveR = TouchAt(*lowerLeft, s, "arrow_right", {3.5f, 1.35f});
  s.ctrl->charInputJump = TouchAt(*lowerRight, s, "arrow_up", {-1.35f, 1.75f});
  IconAt(*upperRight, s, "pause", 1.2f, "OnBtnPause", {-0.9f, -0.9f});
  play->SetActive(false);
  s.ctrl->playParent = play;
}

// The palette: a column down the screen's left edge whose entries scroll up and down; its
// collider takes every press on the column, so that none reaches the level behind it.
ScrollZone* Palette(Transform& upperLeft, const Parts& s) {
  const float k = L::kPaletteScale;
  GameObject* column =
      Placed("Palette", {L::kPaletteWidth * 0.5f, 0.0f, 0.0f}, L::kInterfaceLayer, &upperLeft);
  column->transform().SetLocalScale({k, k, 1.0f});
  const glm::vec2 columnSize = glm::vec2(L::kPaletteWidth, kPaletteColumnHeight) / k;
  // From a little above the screen's top edge downwards.
  const glm::vec2 columnCentre{0.0f, 1.0f - columnSize.y * 0.5f};
  Style paletteStyle = s.ui;
  paletteStyle.pixelsPerUnit *= k;
  DialogBgCreator* panel = B::Place(*WidgetTemplates::Panel(paletteStyle, columnSize), columnCentre,
                                    &column->transform());
  panel->gameObject().SetName("Column");
  auto* collider = column->AddComponent<BoxCollider>();
  collider->SetCenter({columnCentre, 0.5f});
  collider->SetSize({columnSize, 0.2f});

  GameObject* content =
      Placed("Entries", {0.0f, 0.0f, -0.1f}, L::kInterfaceLayer, &column->transform());
  auto* zone = column->AddComponent<ScrollZone>();
  zone->scrollTrans = &content->transform();
  zone->zoneCollider = collider;
  zone->useScrollX = false;
  zone->contentSize = {columnSize.x, 0.0f};
  zone->zoneVisibleSize = {columnSize.x, 2.0f * s.interface->orthographicSize / k};
  zone->onScrollChangeUpdateObj = s.screenObject;
  Style entries = paletteStyle;
  entries.sortingOrder = 2;
  s.palette->levelAssetUIPrefab = T::PaletteEntry(entries);
  s.palette->scrollZoneAssets = zone;
  return zone;
}

TextLabel* ZoomLabel(Transform& upperRight, const Parts& s, glm::vec2 at) {
  DialogBgCreator* plate = B::Place(*WidgetTemplates::Panel(s.ui, kZoomPlate), at, &upperRight);
  GameObject* o =
      Placed("ZoomLabel", {0.0f, 0.0f, -0.05f}, L::kInterfaceLayer, &plate->transform());
  return B::Label(*o, s.ui, 2, 0.45f, {1.4f, 0.8f});
}

ScrollZone* EditControls(Transform& root, Anchors& anchors, const Parts& s) {
  GameObject* create = Placed("EditControls", {}, L::kInterfaceLayer, &root);
  Transform& c = create->transform();
  Transform* paletteEdge = anchors.AddSide("PaletteEdge", {-1.0f, 1.0f}, c);
  Transform* upperLeft = anchors.Add("UpperLeft", {-1.0f, 1.0f}, c);
  Transform* upperRight = anchors.Add("UpperRight", {1.0f, 1.0f}, c);
  Transform* lowerRight = anchors.Add("LowerRight", {1.0f, -1.0f}, c);
  ScrollZone* palette = Palette(*paletteEdge, s);

  // Undo and redo along the top, beside the palette.
  const float step = std::max(1.4f, s.thumbUnits + 0.1f);
  IconAt(*upperLeft, s, "undo", 1.2f, "OnBtnUndo", {L::kPaletteWidth + 0.9f, -0.9f});
  IconAt(*upperLeft, s, "redo", 1.2f, "OnBtnRedo", {L::kPaletteWidth + 0.9f + step, -0.9f});
  IconAt(*upperRight, s, "exit", 1.2f, "OnBtnCreateExit", {-0.9f, -0.9f});
  IconAt(*upperRight, s, "play", 1.5f, "OnBtnTestPlay", {-1.15f, -2.55f}, "testPlay_Text");
  IconAt(*upperRight, s, "camera", 1.2f, "OnBtnScreenshot", {-kThumbnailButtonX, -2.55f},
         "thumbnailTake_Text");

  // The camera's cross, under the right thumb, its arms apart enough for thumb-sized buttons.
  const float arm = std::max(1.3f, s.thumbUnits + 0.05f);
  const glm::vec2 cross{-0.8f - arm, 0.8f + arm};
  IconAt(*lowerRight, s, "arrow_up", 1.2f, "OnBtnMoveCamU", cross + glm::vec2(0.0f, arm));
  IconAt(*lowerRight, s, "arrow_down", 1.2f, "OnBtnMoveCamD", cross - glm::vec2(0.0f, arm));
  IconAt(*lowerRight, s, "arrow_left", 1.2f, "OnBtnMoveCamL", cross - glm::vec2(arm, 0.0f));
  IconAt(*lowerRight, s, "arrow_right", 1.2f, "OnBtnMoveCamR", cross + glm::vec2(arm, 0.0f));

  // The zoom, with its label at its left, under the test play, or, on a screen too low for both
  // it and the cross (the screen fit decides), in the top row left of the exit.
  const float half = 0.5f * std::max(1.2f, s.thumbUnits);
  Transform* zoom = &Placed("Zoom", {}, L::kInterfaceLayer, upperRight)->transform();
  IconAt(*zoom, s, "zoom", 1.2f, "OnBtnZoom", {0.0f, 0.0f});
  s.camera->textCamZoom = ZoomLabel(*zoom, s, {-half - kZoomPlateGap - 0.5f * kZoomPlate.x, 0.0f});
  s.screenFit->zoom = zoom;
  // In the column, clear of the test play's caption plate.
  constexpr float kZoomDown = 5.05f;
  s.screenFit->zoomInColumn = {-0.9f, -kZoomDown};
  s.screenFit->zoomInTopRow = {-0.9f - step, -0.9f};
  s.screenFit->zoomColumnHeight = kZoomDown + half + cross.y + arm + half + 0.2f;

  // The notice keeps clear of the controls: beside the palette and left of the controls on the
  // right, of which the thumbnail's caption and the zoom's label in the top row reach furthest,
  // or, where that is too narrow, right of the palette and halfway between the column above and
  // the cross below (where a long notice may reach over their edges).
  constexpr float kGap = 0.2f;
  const float rightReach = std::max(kThumbnailButtonX + 0.5f * T::kPlatedCaption.x,
                                    0.9f + step + half + kZoomPlateGap + kZoomPlate.x);
  s.screenFit->noticeBeside = {0.5f * (L::kPaletteWidth - rightReach), 0.0f};
  s.screenFit->noticeBesideWidth = L::kPaletteWidth + rightReach + T::kNoticeWidth + 2.0f * kGap;
  const float crossTop = cross.y + arm + half;  // over the safe area's bottom edge
  const float columnBottom = kZoomDown + half;  // under its top edge
  s.screenFit->noticeBelow = {0.5f * L::kPaletteWidth, 0.5f * (crossTop - columnBottom)};
  create->SetActive(false);
  s.ctrl->createParent = create;
  return palette;
}

GameObject* DialogAt(GameObject& original, Transform& parent, const Parts& s) {
  GameObject* dialog = Instantiate(original, &parent);
  dialog->transform().SetLocalPosition({});
  Aim(*dialog, *s.screenObject);
  dialog->SetActive(false);
  // Its art made while the scene loads: opening it later costs a plain frame.
  PrepareAhead::Drawing(*dialog);
  return dialog;
}

void Dialogs(const Parts& s) {
  GameObject* root = Placed("Dialogs", {0.0f, 0.0f, L::kDialogZ}, L::kDialogLayer);
  Style style = s.ui;
  style.layer = L::kDialogLayer;
  s.ctrl->dialogPause = DialogAt(*T::PauseDialog(style), root->transform(), s);
  GameObject* win = DialogAt(*T::WinDialog(style), root->transform(), s);
  s.ctrl->dialogWin = win;
  s.ctrl->animWin = win->GetComponentInChildren<Animator>(true);
  s.ctrl->dialogNoStart = DialogAt(*T::NoStartDialog(style), root->transform(), s);
  s.thumbnail->dialogScreenshot = DialogAt(*T::ThumbnailDialog(style), root->transform(), s);
  s.history->editorDialogs = {s.thumbnail->dialogScreenshot, s.ctrl->dialogNoStart};
}

// A box under the top edge's middle that closes by itself after `seconds`, hidden until used.
PopUp* TimedMessage(Transform& root, Anchors& anchors, const Parts& s, float seconds) {
  Transform* top = anchors.Add("UpperMiddle", {0.0f, 1.0f}, root);
  Style style = s.ui;
  style.sortingOrder = 10;  // over the level's controls
  PopUp* box = B::Place(*WidgetTemplates::PopUpBox(style), {0.0f, -2.6f}, top);
  box->isTimed = true;
  box->openTime = seconds;
  box->destroyOnClose = false;
  box->gameObject().SetActive(false);
  return box;
}

// Why an undo or a redo was skipped.
void EditMessage(Transform& root, Anchors& anchors, const Parts& s) {
  s.history->popUpEditSkipped = TimedMessage(root, anchors, s, 2.5f);
}

// Why a drop was refused, shown a shorter time.
PopUp* RefusalMessage(Transform& root, Anchors& anchors, const Parts& s) {
  return TimedMessage(root, anchors, s, 1.5f);
}

// That the level can't be saved, over the level where the screen fit finds room for it.
void SaveNotice(Transform& root, Anchors& anchors, const Parts& s) {
  Transform* middle = anchors.Add("Middle", {0.0f, 0.0f}, root);
  Style style = s.ui;
  style.sortingOrder = 10;  // over the level's controls
  PopUp* box = B::Place(*T::Notice(style), {}, middle);
  box->gameObject().SetActive(false);
  s.notice->popUpNotSaved = box;
  s.screenFit->notice = &box->transform();
}

void Interface(Parts& s) {
  GameObject* root = Placed("Interface", {0.0f, 0.0f, L::kInterfaceZ}, L::kInterfaceLayer);
  auto* fitter = root->AddComponent<UIToScreen>();
  fitter->cameraForSetup = s.interface;
  fitter->withinSafeArea = {true, true};
  auto* sideFitter =
      Placed("Sides", {}, L::kInterfaceLayer, &root->transform())->AddComponent<UIToScreen>();
  sideFitter->cameraForSetup = s.interface;
  sideFitter->withinSafeArea = {true, false};
  Anchors anchors{fitter, sideFitter};
  auto* fit = CreateGameObject("ScreenFit")->AddComponent<LevelScreenFit>();
  s.screenFit = fit;
  PlayControls(root->transform(), anchors, s);
  ScrollZone* palette = EditControls(root->transform(), anchors, s);
  EditMessage(root->transform(), anchors, s);
  s.refusal = RefusalMessage(root->transform(), anchors, s);
  SaveNotice(root->transform(), anchors, s);
  Dialogs(s);

  fit->uiCameras = {s.interface, s.dialogs};
  fit->fitters = {fitter, sideFitter};
  fit->palette = palette;
  fit->scrollInput = s.scroll;
  fit->minVisible = L::kMinVisible;
}

// The editor with its catalogue and its placement area, child of the level camera, and the
// level manager with the character it plays.
void Level(const Parts& s) {
  const Style level{ArtLibrary::PixelsPerUnitFor(kClosestCamSize), L::kLevelLayer, 0};
  GameObject* editorObject = Placed("LevelEditor", {0.0f, 0.0f, kPlacementAreaZ + 10.0f},
                                    L::kLevelLayer, &s.level->transform());
  editorObject->AddComponent<BoxCollider>()->SetSize(
      {kPlacementAreaSide, kPlacementAreaSide, 0.2f});
  editorObject->AddComponent<InputReceiver>();
  auto* editor = editorObject->AddComponent<LevelCreateManager>();
  editor->placementCamera = s.level;
  editor->levelAssetPrefabs = PieceCatalogue::Build(level);

  auto* manager = CreateGameObject("LevelManager")->AddComponent<LevelManager>();
  manager->lvlCreateMngr = editor;
  manager->charFollowCam = s.level;
  manager->defaultCharPrefab = CharacterTemplate::Build(level);
  manager->uiCtrl = s.ctrl;
  editor->lvlMngr = manager;
  editor->uiCtrl = s.ctrl;
  editor->paletteCtrl = s.palette;
  editor->saveNotice = s.notice;
  editor->popUpRefused = s.refusal;
  s.screenFit->lvlMngr = manager;
  s.ctrl->lvlMngr = manager;
  s.palette->lvlCreateMngr = editor;
  s.thumbnail->lvlMngr = manager;
  s.thumbnail->lvlCreateMngr = editor;
  s.history->lvlCreateMngr = editor;
  editor->audioPlace = Sound("PlaceSound", "place");
  editor->audioMove = Sound("MoveSound", "move");
  editor->audioDelete = Sound("DeleteSound", "delete");
  editor->audioRefuse = Sound("RefuseSound", "refuse");

  // The thumbnail shows the level alone: it is read back before the controls are drawn.
  auto* capturer = s.level->gameObject().AddComponent<ScreenshotCtrl>();
  capturer->thumbnailCtrl = s.thumbnail;
  capturer->screenShotDisplay =
      s.thumbnail->dialogScreenshot->GetComponentInChildren<QuadRenderer>(true);
  s.thumbnail->screenshotCtrl = capturer;
}

}  // namespace

void LevelScreenLayout::Build() {
  SpawnBatch batch;
  Parts s{};
  s.level = AddCamera("Level Camera", 0, kLevelLayer, -kCameraDistance, UICtrl::kPlayCamSize);
  s.level->gameObject().SetTag("MainCamera");
  s.level->clearFlags = CameraClearFlags::SolidColor;
  s.level->backgroundColor = Colours::kSky;
  const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
  const float uiSize = LevelScreenFit::CameraSizeFor(kMinVisible, aspect);
  s.interface =
      AddCamera("Interface Camera", 1, kInterfaceLayer, kInterfaceZ - kCameraDistance, uiSize);
  s.dialogs = AddCamera("Dialog Camera", 2, kDialogLayer, kDialogZ - kCameraDistance, uiSize);

  // First, so that it hears a press before anything the press may change.
  GameObject* input = CreateGameObject("Input");
  auto* dispatcher = input->AddComponent<InputManager>();
  // The last listed is tried first: a dialog, then the controls, then the level.
  dispatcher->inputCameras = {s.level, s.interface, s.dialogs};
  s.scroll = input->AddComponent<ScrollInputCtrl>();
  s.scroll->inputCamera = s.interface;
  s.ui = {ArtLibrary::PixelsPerUnitFor(uiSize), kInterfaceLayer, 0};
  // The controls are made once: a thumb's size on this screen and on it turned, whichever is
  // more units, keeps them thumb-sized after a turn.
  const glm::vec2 screen(Screen::width(), Screen::height());
  const float unitsPerPixel =
      std::max(2.0f * uiSize / screen.y,
               2.0f * LevelScreenFit::CameraSizeFor(kMinVisible, 1.0f / aspect) / screen.x);
  s.thumbUnits = ScreenLayout::ThumbPixels() * unitsPerPixel;

  // Every button aims at the level screen's object, whose components each answer the calls of
  // their job. They are added after the controls, so that the controller reads the touch
  // buttons of this very frame, and before the character, which moves on what it is fed: their
  // fields are gathered on copies first.
  ScreenCopies copies;
  s.screenObject = CreateGameObject("LevelScreen");
  copies.AimAt(s);
  copies.camera.placementCamera = s.level;
  copies.palette.scrollInputCtrl = s.scroll;
  Interface(s);
  copies.palette.audioInput = Sound("PaletteSound", "click");
  copies.ctrl.audioWin = Sound("WinSound", "win");
  copies.history.audioUndo = Sound("UndoSound", "undo");
  copies.history.audioRedo = Sound("RedoSound", "redo");
  copies.history.audioRefuse = Sound("HistoryRefuseSound", "refuse");
  copies.AddTo(s);
  Level(s);
}

}  // namespace lm
