// The 3D side of the match scene: the ground and the players of a delivery (match_ground.cpp, match_play.cpp,
// from scenes/match.json), the three stadiums, the cameras, the walking batsman and the umpires, the toss, the
// intro's line-ups and the celebrations. Objects are stand-ins with transforms at cricket positions (the
// renderer draws them from their names and materials later).
//
// Axes: y up, the pitch along x with the striker's stumps at +10.06 m and the bowler's at -10.06 m (20.12 m
// apart), z across the pitch (a right-hander's leg side at -z); the boundary lies about 65 m out.
#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/texture.h"
#include "engine/ui/sprite_library.h"
#include "engine/ui/text.h"
#include "game/batting/fake_batsman.h"
#include "game/delivery/ball.h"
#include "game/match/match_manager.h"
#include "game/match/toss_manager.h"
#include "game/presentation/camera_manager.h"
#include "game/presentation/cheergirls.h"
#include "game/sound/commentator.h"
#include "game/sound/crowd_manager.h"
#include "game/sound/commentary_lines.h"
#include "game/presentation/cricket_particles.h"
#include "game/presentation/intro_cams.h"
#include "game/presentation/load_intro_players.h"
#include "game/presentation/lookat_camera.h"
#include "game/presentation/public_celb.h"
#include "game/presentation/sequence_activator.h"
#include "game/presentation/set_anim_id.h"
#include "game/sound/sound_bank.h"
#include "game/presentation/umpire.h"
#include "game/presentation/win_team_show.h"
#include "game/scenes/match_build.h"
#include "game/scoring/score_board_manager.h"
#include "game/scoring/score_card_manager.h"
#include "game/squads/character_stats.h"
#include "game/squads/show_player.h"
#include "game/squads/show_team.h"

namespace match_build {

namespace {

constexpr float kStumps = 10.06f;  // half the distance between the wickets
constexpr float kCrease = 8.84f;   // the popping creases, 1.22 m in front of the stumps
const glm::vec3 kStrikerEnd{kStumps, 0.0f, 0.0f};
constexpr int kHoldCupPose = 6;  // the showcase set's "hold_cup" state

// The two resting views (the striker stands at x 9.14; the landing patch runs from x -1.5 to 8.5).
const glm::vec3 kBowlingEye{-17.0f, 6.0f, 0.0f};
const glm::vec3 kBowlingAt{5.0f, 0.0f, 0.0f};
constexpr float kBowlingFov = 40.0f;
const glm::vec3 kBattingEye{-30.0f, 5.0f, 0.0f};
const glm::vec3 kBattingAt{kStumps - 0.9f, 1.1f, 0.0f};
constexpr float kBattingFov = 14.0f;  // a 1.8 m striker about 130 pixels tall in a 720-pixel-high window

// The yaw (degrees about y) that turns an object's forward (+z) from `from` towards `to`.
float YawTowards(const glm::vec3& from, const glm::vec3& to) {
  const glm::vec3 d = to - from;
  return glm::degrees(std::atan2(d.x, d.z));
}

// A row of posed figures for a team show, centred on `centre` along x, all facing `yaw`.
ShowTeam& LineUp(Build& b, const std::string& name, engine::SceneObject* parent, const glm::vec3& centre, int count,
                 float yaw, float spacing, bool active) {
  engine::SceneObject& row = b.Object(name, parent, {}, 0.0f, active);
  ShowTeam& team = row.AddComponent<ShowTeam>();
  // The captain, first, raises his bat; the others stand as players do for a team picture, arms folded or hands
  // on hips, so the row does not read as one figure copied eleven times.
  constexpr int kFoldedArms = 4, kHandsOnHips = 5, kBatRaised = 0;
  for (int i = 0; i < count; ++i) {
    const float x = centre.x + (static_cast<float>(i) - static_cast<float>(count - 1) / 2.0f) * spacing;
    ShowPlayer& figure = b.ShowFigure(name + "Player" + std::to_string(i), &row, {x, centre.y, centre.z}, yaw);
    if (i > 0) {
      figure._type = ShowPlayer::playerType::bowler;  // the bat only in the captain's hand
      figure._animationID = i % 2 == 1 ? kFoldedArms : kHandsOnHips;
    } else {
      figure._animationID = kBatRaised;
    }
    team._players.push_back(&figure);
  }
  return team;
}

// The stands' murmur, looping under everything else at the effects' volume while their stadium is shown.
void AddCrowdAmbience(Build& b, engine::SceneObject& stands) {
  engine::AudioSource& murmur = stands.AddComponent<engine::AudioSource>();
  murmur.set_clip(SoundBank::Clip("sfx/crowd_ambience"));
  murmur.set_loop(true);
  murmur.set_play_on_awake(true);
  murmur.set_volume(0.6f);
  murmur.set_output(b.world.GetSystem<engine::AudioSystem>().mixer().FindGroup("Sfx"));
}

void BuildStadiums(Build& b) {
  MatchManager& m = *b.match;
  for (int s = 0; s < kStadiums; ++s) {
    const std::string n = std::to_string(s);
    engine::SceneObject& stadium = b.Object("Stadium" + n, b.field, {}, 0.0f, false);
    m._stadium.push_back(&stadium);
    engine::SceneObject& stands = b.Object("Stands", &stadium);
    AddCrowdAmbience(b, stands);
    // Crowd blocks round the boundary, each playing its own clapping variant.
    for (int k = 0; k < 8; ++k) {
      const float angle = glm::radians(22.5f + 45.0f * static_cast<float>(k));
      const glm::vec3 at{72.0f * std::cos(angle), 2.0f, 72.0f * std::sin(angle)};
      engine::SceneObject& crowd = b.Object("Crowd" + std::to_string(k), &stands, at, YawTowards(at, {}));
      crowd.AddComponent<engine::Animator>(b.Set("crowd"));
      crowd.AddComponent<SetAnimId>().AnimId = k % 3;
    }
    b.Object("SightScreenStriker", &stadium, {74.0f, 0.0f, 0.0f});
    b.Object("SightScreenBowler", &stadium, {-74.0f, 0.0f, 0.0f});
    // The big screen: its display is a screen layout (match_screens.cpp); off until a celebration cuts to it.
    engine::SceneObject& board = b.Object("ScoreBoard", &stadium, {0.0f, 12.0f, 75.0f}, 180.0f, false);
    b.scoreboards[static_cast<std::size_t>(s)] = &board.AddComponent<ScoreBoardManager>();
  }
  for (ScoreBoardManager* board : b.scoreboards) b.scoring->ScoreBoard.push_back(&board->object());
  // One crowd claps for every stadium, so the boundary cue is answered once.
  engine::SceneObject& crowd = b.Object("CrowdManager", b.field);
  CrowdManager& cheers = crowd.AddComponent<CrowdManager>();
  cheers._ac = &crowd.AddComponent<engine::AudioSource>();
  cheers._ac->set_output(b.world.GetSystem<engine::AudioSystem>().mixer().FindGroup("Sfx"));
  cheers._clapping1 = SoundBank::Clip("sfx/applause");
}

void BuildCameras(Build& b) {
  engine::SceneObject& cameras = b.Object("Cameras", b.field);
  engine::SceneObject& main = b.Object("MainCamera", &cameras);
  main.transform().set_position(kBowlingEye);
  main.transform().LookAt(kBowlingAt);
  b.brain = &main.AddComponent<engine::CameraBrain>();
  b.scoring->MainCamera = b.brain;
  // The bowling view from behind the bowler, over his head: the whole strip he aims at, with the target and
  // the striker. The resting view whenever the player is not batting, no hit ball is in play and no show
  // camera is live.
  engine::VirtualCamera& bowling = b.Camera("BroadcastCam", &cameras, kBowlingEye, kBowlingAt, 10);
  bowling.set_field_of_view(kBowlingFov);
  b.bowling_view = &bowling.transform();
  // The batting view: a long lens from behind the bowler's end, high enough to see over him, filled by the
  // striker and the last metres of the ball's flight. The resting view while the player bats.
  engine::VirtualCamera& batting = b.Camera("BattingCam", &cameras, kBattingEye, kBattingAt, 10);
  batting.set_field_of_view(kBattingFov);
  batting.set_enabled(false);  // the camera manager picks the resting view
  // The ball camera: high behind the ball from the striker's side, so a drive is seen running away into the
  // field. Above the resting views, below every show camera (the intro's start at 20).
  engine::VirtualCamera& ball_view = b.Camera("BallCam", &cameras, {-32.0f, 8.0f, 0.0f}, kStrikerEnd, 15);
  ball_view.set_follow_offset({12.0f, 7.0f, 0.0f});
  CameraManager& views = b.Object("CameraManager", &cameras).AddComponent<CameraManager>();
  views.vcam = &ball_view;
  views.bcam = &bowling;
  views.bcamBatting = &batting;
  b.camera_manager = &views;
  if (engine::SceneObject* stumps = FindNamed(*b.field, "StumpsStriker")) views._wicket = &stumps->transform();
  views.currentBall = [] {
    Ball* ball = Ball::Current();
    return ball ? CameraManager::BallView{&ball->object().transform(), &ball->_balldata} : CameraManager::BallView{};
  };
}

// The figures of the batting side's comings and goings and the officials; the players of the delivery itself
// come from match_play.cpp.
void BuildPlayers(Build& b) {
  MatchManager& m = *b.match;
  engine::Transform& striker_mark = *b.ground.striker_position;
  engine::Transform& gate = b.Object("PavilionGate", b.field, {0.0f, 0.0f, -62.0f}).transform();
  engine::SceneObject& players = b.Object("Players", b.field);

  // The figure that walks a dismissed batsman off and the next one in, through the pavilion gate.
  CharacterStats& walker = b.Figure("FakeBatsman", &players, gate.position(), 0.0f, "walker", false);
  fakeBatsman& fake = walker.object().AddComponent<fakeBatsman>();
  fake._anim = walker.object().GetComponent<engine::Animator>();
  fake._batsmanPos = &striker_mark;
  fake.entrypos = &gate;
  fake.exitpos = &gate;
  ShowPlayer& walking_show = walker.object().AddComponent<ShowPlayer>();
  walking_show._captain = &walker;  // no pose: the walker's own animations play
  b.fake_batsman = &fake;

  // Umpires: at the bowler's end (his camera shows each signal) and at square leg.
  const glm::vec3 umpire_at[2] = {{-kStumps - 1.6f, 0.0f, -1.0f}, {kCrease, 0.0f, -26.0f}};
  for (int i = 0; i < 2; ++i) {
    engine::SceneObject& umpire =
        b.Object("Umpire" + std::to_string(i + 1), &players, umpire_at[i],
                 i == 0 ? 90.0f : YawTowards(umpire_at[i], {kCrease, 0.0f, 0.0f}), false);
    umpire.AddComponent<engine::Animator>(b.Set("umpire"));
    Umpire& official = umpire.AddComponent<Umpire>();
    if (i == 0) {
      // Above every match camera while it is on, below the intro and celebration shows it never meets.
      official._camera = &b.Camera("UmpireCam", &umpire, umpire_at[0] + glm::vec3(4.0f, 1.7f, -2.5f),
                                   umpire_at[0] + glm::vec3(0.0f, 1.4f, 0.0f), 40, false)
                              .object();
    }
    m._umpires.push_back(&umpire);
  }
}

void BuildToss(Build& b) {
  MatchManager& m = *b.match;
  engine::SceneObject& scenery = b.Object("TossIntro", b.field, {}, 0.0f, false);
  m._tossINtro = &scenery;
  engine::SceneObject& umpire = b.Object("TossUmpire", &scenery, {0.0f, 0.0f, -0.8f});
  engine::Animator& umpire_anim = umpire.AddComponent<engine::Animator>(b.Set("umpire"));
  m._TossCaptain1 = &b.ShowFigure("TossCaptain1", &scenery, {-1.1f, 0.0f, 0.7f}, 160.0f);
  m._TossCaptain2 = &b.ShowFigure("TossCaptain2", &scenery, {1.1f, 0.0f, 0.7f}, -160.0f);

  // The coin rests in the umpire's hand until the throw; it is heavy enough (1 kg) that the throw's forces
  // give a flight of about 1.4 s, so it lands well after the result is drawn.
  const glm::vec3 coin_at{0.0f, 1.3f, -0.4f};
  engine::SceneObject& coin = b.Object("TossCoin", &scenery, coin_at);
  coin.set_tag(TossManager::kCoinTag);
  engine::RigidBody& body = coin.AddComponent<engine::RigidBody>();
  body.set_mass(1.0f);
  body.set_use_gravity(false);
  body.set_continuous(true);
  // A flat box rather than a ball: it settles where it lands instead of rolling away.
  engine::BoxCollider& disc = coin.AddComponent<engine::BoxCollider>();
  disc.set_size({0.03f, 0.004f, 0.03f});
  disc.set_material({0.9f, 0.0f});

  // The landing volume: where the throw's sideways push takes the coin, over the ground it comes to rest on.
  engine::SceneObject& landing = b.Object("TossManager", &scenery, {-0.85f, 0.2f, -0.4f});
  engine::BoxCollider& volume = landing.AddComponent<engine::BoxCollider>();
  volume.set_size({3.0f, 0.4f, 3.0f});
  volume.set_trigger(true);
  TossManager& toss = landing.AddComponent<TossManager>();
  toss.TossCoin = &coin;
  toss.MainCam = b.brain;
  toss._ump = &umpire_anim;
  toss.HeadsTex = engine::MakeTexture("coin/heads", "coin", {{0.95f, 0.78f, 0.25f, 1.0f}}, 0);
  toss.TailsTex = engine::MakeTexture("coin/tails", "coin", {{0.95f, 0.78f, 0.25f, 1.0f}}, 1);
  toss.CoinFace = toss.HeadsTex;
  // From beside the umpire: both captains' faces as they call, and the umpire side on.
  b.Camera("TossCam", &scenery, {3.4f, 1.8f, -2.6f}, {0.0f, 1.15f, 0.1f}, 30);
  // Above and behind the coin in its flight, high enough to take in both captains round it and to stay off the
  // ground (and the umpire's legs) once it lands; then right over it where it lands, so its face can be read.
  toss.Tosscam2 = &b.Camera("TossCam2", &scenery, {0.0f, 2.0f, 4.0f}, coin_at, 0);
  toss.Tosscam2->set_follow(&coin.transform());
  toss.Tosscam2->set_follow_offset({0.6f, 1.7f, 3.2f});
  toss.Tosscam2->set_look_at(&coin.transform());
  toss.CoinCam = &b.Camera("CoinCam", &scenery, {-0.85f, 1.0f, 0.4f}, {-0.85f, 0.0f, -0.4f}, 0);
  toss.CoinCam->set_follow(&coin.transform());
  toss.CoinCam->set_follow_offset({0.0f, 0.3f, 0.1f});
  toss.CoinCam->set_field_of_view(30.0f);  // the coin fills the picture, so its face can be read
  toss.CoinCam->set_look_at(&coin.transform());
  b.toss = &toss;
  m._headsSprite = engine::SpriteLibrary::Get("coin/heads");
  m._tailsSprite = engine::SpriteLibrary::Get("coin/tails");
}

void BuildIntro(Build& b) {
  MatchManager& m = *b.match;
  engine::SceneObject& intros = b.Object("Intros", b.field, {}, 0.0f, false);
  m.Intros = &intros;
  LoadIntroPlayers& show = intros.AddComponent<LoadIntroPlayers>();
  show.matchManager = &m;
  b.intro_players = &show;

  // The two captains beside the match-intro box.
  m._captain1 = &b.Figure("IntroCaptain1", &intros, {-0.9f, 0.0f, 2.0f}, 20.0f, "showcase");
  m._captain2 = &b.Figure("IntroCaptain2", &intros, {0.9f, 0.0f, 2.0f}, -20.0f, "showcase");

  // The camera moves: the general view, then each line-up; each view and line-up comes on in its turn.
  engine::SceneObject& moves = b.Object("IntroCams", &intros);
  introCams& cams = moves.AddComponent<introCams>();
  cams._cams = &b.Camera("IntroGeneralCam", &moves, {-14.0f, 6.0f, 14.0f}, {0.0f, 1.0f, 2.0f}, 0, false);
  cams._t1cam = &b.Camera("Team1Cam", &moves, {0.0f, 1.6f, 16.0f}, {0.0f, 1.0f, 8.0f}, 0, false);
  cams._t2cam = &b.Camera("Team2Cam", &moves, {0.0f, 1.6f, -16.0f}, {0.0f, 1.0f, -8.0f}, 0, false);
  m._showteam1 = &LineUp(b, "Team1LineUp", &moves, {0.0f, 0.0f, 8.0f}, 11, 0.0f, 1.1f, false);
  m._showteam2 = &LineUp(b, "Team2LineUp", &moves, {0.0f, 0.0f, -8.0f}, 11, 180.0f, 1.1f, false);
  cams._t1Ref = &m._showteam1->object();
  cams._t2Ref = &m._showteam2->object();
  show.IntroCams = &moves;

  // The team show: the bowling side's line-up, then the batting side's openers.
  engine::SceneObject& bowl_show = b.Object("BowlShow", &intros, {}, 0.0f, false);
  show.BowlingTeam = &LineUp(b, "BowlingLineUp", &bowl_show, {30.0f, 0.0f, -40.0f}, 11, 0.0f, 1.1f, true);
  b.Camera("BowlShowCam", &bowl_show, {30.0f, 1.7f, -31.0f}, {30.0f, 1.0f, -40.0f}, 25);
  show.BowlShow = &bowl_show;
  engine::SceneObject& bat_show = b.Object("BatsManShow", &intros, {}, 0.0f, false);
  for (int i = 0; i < 2; ++i) {
    ShowPlayer& opener = b.ShowFigure("IntroBatsman" + std::to_string(i + 1), &bat_show,
                                      {-30.6f + 1.2f * static_cast<float>(i), 0.0f, -40.0f}, 0.0f);
    opener._playerID = i;
    opener._type = ShowPlayer::playerType::batsman;
    show.IntroBatsman.push_back(&opener);
  }
  b.Camera("BatsManShowCam", &bat_show, {-30.0f, 1.6f, -35.0f}, {-30.0f, 1.1f, -40.0f}, 25);
  show.BatsManShow = &bat_show;
}

void BuildCelebrations(Build& b) {
  MatchManager& m = *b.match;
  ScoreCardManager& scm = *b.scoring;
  engine::SceneObject& shows = b.Object("Celebrations", b.field);

  // The winners' show: the team on stage 1, the captain with the cup on stage 2, then the fixed view, after
  // which the result panel may open.
  engine::SceneObject& winners = b.Object("WinTeamCelebration", &shows, {}, 0.0f, false);
  ShowTeam& win_team = winners.AddComponent<ShowTeam>();
  WinTeamShow& win_show = winners.AddComponent<WinTeamShow>();
  engine::SceneObject& stage1 = b.Object("Stage1", &winners, {}, 0.0f, false);
  for (int i = 0; i < 11; ++i) {
    const float x = -5.0f + static_cast<float>(i % 6) * 2.0f;
    const float z = i < 6 ? -50.0f : -52.0f;
    // Arms up, arms wide, a bat raised: each winner cheers his own way.
    constexpr int kCheers[] = {1, 2, 0, 3, 2, 1, 0, 3, 1, 2, 3};
    ShowPlayer& winner = b.ShowFigure("Winner" + std::to_string(i), &stage1, {x, 0.0f, z}, 0.0f);
    winner._animationID = kCheers[i];
    if (kCheers[i] != 0) winner._type = ShowPlayer::playerType::bowler;  // the bat only where it is raised
    win_team._players.push_back(&winner);
  }
  b.Camera("Stage1Cam", &stage1, {0.0f, 2.5f, -40.0f}, {0.0f, 1.0f, -51.0f}, 45);
  engine::SceneObject& fireworks = b.Object("Fireworks", &stage1);
  fireworks.AddComponent<engine::AudioSource>();
  SequenceActivator& bursts = fireworks.AddComponent<SequenceActivator>();
  for (int k = 0; k < 3; ++k) {
    engine::SceneObject& burst =
        b.Object("Firework" + std::to_string(k), &fireworks, {-6.0f + 6.0f * static_cast<float>(k), 12.0f, -56.0f}, 0.0f,
                 false);
    bursts._sequence.push_back({&burst, 0.6f, SoundBank::Clip("sfx/firework_" + std::to_string(k))});
    engine::ParticleEmitter& sparks = burst.AddComponent<engine::ParticleEmitter>();
    sparks.spread = 360.0f;
    sparks.rate = 400.0f;
    sparks.speed = 9.0f;
    sparks.gravity = 3.0f;
    sparks.start_color = {1.0f, 0.75f - 0.2f * static_cast<float>(k), 0.3f + 0.3f * static_cast<float>(k), 1.0f};
  }
  engine::SceneObject& stage2 = b.Object("Stage2", &winners, {}, 0.0f, false);
  // The captain lifts the cup over his head again and again; the look puts the cup in his hands
  // (match_look.cpp), so his bat is put away.
  ShowPlayer& captain = b.ShowFigure("EndCaptain", &stage2, {0.0f, 0.0f, -50.0f}, 0.0f);
  captain._type = ShowPlayer::playerType::bowler;
  captain._animationID = kHoldCupPose;
  b.Object("Cup", &stage2, {0.6f, 1.0f, -49.6f});
  b.Camera("Stage2Cam", &stage2, {0.0f, 1.7f, -46.0f}, {0.0f, 1.2f, -50.0f}, 45);
  win_show.Stage1 = &stage1;
  win_show.Stage2 = &stage2;
  win_show.WinFixCam = &b.Camera("WinFixCam", &winners, {0.0f, 3.0f, -38.0f}, {0.0f, 1.0f, -50.0f}, 47, false).object();
  m._WinTeamCeleberations = &win_team;
  m.EndCaptain = &captain;

  // The boundary shows: the batting side in its stand, or the crowd with the cheerleaders.
  engine::SceneObject& stand = b.Object("BoundaryStand", &shows, {}, 0.0f, false);
  ShowTeam& stand_team = stand.AddComponent<ShowTeam>();
  // On the grass inside the rope, the stand and its crowd behind them: a loose group, each in a pose of his own,
  // turned a little towards the camera, rather than a row on a box.
  const glm::vec3 kStandEye{0.0f, 2.2f, 52.5f};
  const glm::vec3 stand_at[4] = {{-2.6f, 0.0f, 61.2f}, {-0.9f, 0.0f, 60.4f}, {0.9f, 0.0f, 60.8f}, {2.5f, 0.0f, 61.6f}};
  const int stand_pose[4] = {1, 3, 5, 2};
  for (int i = 0; i < 4; ++i) {
    ShowPlayer& mate = b.ShowFigure("StandPlayer" + std::to_string(i), &stand, stand_at[i],
                                    YawTowards(stand_at[i], kStandEye));
    mate._type = ShowPlayer::playerType::bowler;  // no bat: the batting side's others, out to cheer the shot
    mate._animationID = stand_pose[i];
    stand_team._players.push_back(&mate);
  }
  b.Camera("BoundaryStandCam", &stand, kStandEye, {0.0f, 1.6f, 61.0f}, 35);
  m._BoundryStandCelebration = &stand_team;

  engine::SceneObject& crowd_stage = b.Object("CrowdStage", &shows, {}, 0.0f, false);
  cheergirls& dance = crowd_stage.AddComponent<cheergirls>();
  for (int i = 0; i < 4; ++i) {
    engine::SceneObject& dancer = b.Object("CheerGirl" + std::to_string(i), &crowd_stage,
                                           {-48.0f + 2.0f * static_cast<float>(i), 0.0f, 46.0f}, 135.0f);
    dance._girls.push_back(&dancer.AddComponent<engine::Animator>(b.Set("cheer_girls")));
    dance._girls.back()->SetInteger("move", i % 3);
    dancer.AddComponent<LookatCamera>();  // they dance to whoever is watching
  }
  engine::SceneObject& dancing = b.Object("PublicCelb", &crowd_stage);
  PublicCelb& crowd = dancing.AddComponent<PublicCelb>();
  for (int s = 0; s < kStadiums; ++s) {
    engine::SceneObject& group = b.Object("DancingPeople" + std::to_string(s), &dancing, {}, 0.0f, false);
    for (int k = 0; k < 3; ++k) {
      engine::SceneObject& fan = b.Object("Fan" + std::to_string(k), &group,
                                          {-49.8f + 2.6f * static_cast<float>(k), 0.0f, 48.6f}, 135.0f);
      fan.AddComponent<engine::Animator>(b.Set("crowd"));
      fan.AddComponent<SetAnimId>().AnimId = k;
    }
    crowd.DancingPeople.push_back(&group);
  }
  b.Camera("CrowdStageCam", &crowd_stage, {-38.0f, 5.0f, 36.0f}, {-47.0f, 2.0f, 47.0f}, 35);
  scm._danceStage = {&stand, &crowd_stage};

  // The batsman celebrating a milestone, in his own view.
  ShowPlayer& hero = b.ShowFigure("CelebrationBatsman", &shows, {20.0f, 0.0f, -20.0f}, 180.0f, false);
  hero._type = ShowPlayer::playerType::batsman;
  b.Camera("CelebrationCam", &hero.object(), {20.0f, 1.6f, -24.0f}, {20.0f, 1.2f, -20.0f}, 42);
  scm.CelebrateFakeBatsman = &hero;

  // The vehicle that drives out with the team score, horns blowing.
  engine::SceneObject& truck = b.Object("CelebTruck", &shows, {0.0f, 0.0f, -64.0f}, 90.0f, false);
  truck.AddComponent<engine::AudioSource>();
  scm.CelebTruck = &truck;
  scm.TruckScoreTxt = &b.Object("TruckScoreTxt", &truck, {0.0f, 2.5f, 0.0f}).AddComponent<engine::Text>();
  scm._SimpleHorn = SoundBank::Clip("sfx/horn_simple");
  scm._CelebHorn = SoundBank::Clip("sfx/horn_celebration");

  // The effects after score events, by effect index: six, four, out, not out, then the four milestones.
  engine::SceneObject& effects = b.Object("CricketParticles", &shows, kStrikerEnd);
  CricketParticles& particles = effects.AddComponent<CricketParticles>();
  // Each a fountain of sparks over the striker's end in the colour of its moment.
  const std::pair<const char*, engine::Color> kinds[] = {
      {"EffectSix", {1.0f, 0.80f, 0.15f, 1.0f}},      {"EffectFour", {0.20f, 0.55f, 1.0f, 1.0f}},
      {"EffectOut", {0.95f, 0.15f, 0.15f, 1.0f}},     {"EffectNotOut", {0.30f, 0.95f, 0.40f, 1.0f}},
      {"EffectFifty", {1.0f, 1.0f, 1.0f, 1.0f}},      {"EffectCentury", {1.0f, 0.85f, 0.30f, 1.0f}},
      {"EffectOneFifty", {0.85f, 0.55f, 1.0f, 1.0f}}, {"EffectDoubleCentury", {1.0f, 0.45f, 0.10f, 1.0f}}};
  for (const auto& [name, color] : kinds) {
    engine::SceneObject& effect = b.Object(name, &effects, {0.0f, 0.5f, 0.0f}, 0.0f, false);
    engine::ParticleEmitter& sparks = effect.AddComponent<engine::ParticleEmitter>();
    sparks.start_color = color;
    sparks.end_color = {color.r, color.g, color.b, 0.0f};
    particles.cricketParticls.push_back(&effect);
  }

  // The player shown beside the innings summary.
  b.summary_player = &b.ShowFigure("SummaryPlayer", &shows, {-6.0f, 0.0f, -56.0f}, 0.0f);
  m._SummaryPlayer = b.summary_player;
}

}  // namespace

void BuildField(Build& b) {
  b.match = &b.Object("MatchManager", b.field).AddComponent<MatchManager>();
  b.match->_challenges = &b.data.challenges;
  b.scoring = &b.Object("ScoreCardManager", b.field).AddComponent<ScoreCardManager>();
  b.match->_scManager = b.scoring;

  engine::SceneObject& voice = b.Object("Commentator", b.field);
  engine::AudioSource& source = voice.AddComponent<engine::AudioSource>();
  // Every language's lines, spoken for the stored language where the build made their recordings.
  Commentator& commentator = voice.AddComponent<Commentator>();
  commentator._ac = &source;
  LoadCommentary(commentator, b.data.assets);

  BuildGround(b);
  BuildStadiums(b);
  BuildCameras(b);
  BuildPlaySide(b);
  BuildPlayers(b);
  BuildToss(b);
  BuildIntro(b);
  BuildCelebrations(b);
}

}  // namespace match_build
