#pragma once
// The builders of the game's scenes, one per `Scenes` value, each in its own
// subsystem's folder; RegisterGameScenes puts them in the build list in the
// order of `Scenes`, so a scene's build index equals its value.

#include <string>

#include "engine/core/Scene.hpp"
#include "game/framework/GlobalConstants.hpp"
#include "game/remote/Services.hpp"

namespace Supermarket_Game {

// What the app tells the start-up scene about the outside services.
ServiceOptions& CurrentServiceOptions();

void RegisterGameScenes();
// The templates ("Prefabs/...") every scene may copy.
void RegisterGameTemplates();
// The autoplay bot's players, one per scene.
void RegisterBotPlayers();
void RegisterMenuBot();
void RegisterSupermarketBot();
void RegisterFruitsBot();
void RegisterToysBot();
void RegisterCheckoutBot();
void RegisterPaytimeBot();
void RegisterBakeryBot();
void RegisterCakesBot();
void RegisterProductsBot();

// The objects that live for the whole run: "DDOL" with the trip state, the
// audio player, the scene-load ads and the event hub; the ads manager; the
// outside services. Made by the start-up scene; a run that starts in another
// scene makes them first.
void BuildPersistentRoot();
// Readies a run that starts directly in `scene` (--start-scene): the
// persistent objects, and what the scene expects to find (a filled cart for
// the checkout and the payment).
void PrepareDirectStart(Scenes scene);
void PrepareBakeryDirectStart();
// The fruit and toy stands' part of it: a list that holds the stand, and for
// the weighing a few picked fruits.
void PrepareFruitStandStart(Scenes scene);
void PrepareToyStandStart(Scenes scene);
// A run that starts in the product aisle gets a list that names it.
void PrepareProductsStart();

void BuildSplashScene(engine::Scene& scene);
void BuildMenuScene(engine::Scene& scene);
void BuildCharactersScene(engine::Scene& scene);
void BuildSupermarketScene(engine::Scene& scene);
void BuildFruitsScene(engine::Scene& scene);
void BuildFruitsWeightScene(engine::Scene& scene);
void BuildToysScene(engine::Scene& scene);
void BuildCakesScene(engine::Scene& scene);
void BuildBakeryScene(engine::Scene& scene);
void BuildProductsScene(engine::Scene& scene);
void BuildCheckoutScene(engine::Scene& scene);
void BuildPaytimeScene(engine::Scene& scene);

}  // namespace Supermarket_Game
