#pragma once
// The render module's public face: include this to describe frames and drive a renderer.
// FrameData.hpp holds the frame records; Renderer.hpp the seam; GlRenderer.hpp and NullRenderer.hpp its
// two backends; Model.hpp and GltfLoader.hpp the glTF models; Window.hpp the window; CameraMath.hpp the camera conversions, usable without any of them.
// The scene side: Camera, MeshRenderer, SpriteRenderer, Light, ParticleSystem and PostProcessVolume are
// components; RenderSystem turns them into a frame each frame; RenderRegistration.hpp registers them.
#include "engine/render/Camera.hpp"
#include "engine/render/CameraMath.hpp"
#include "engine/render/FrameData.hpp"
#include "engine/render/GlRenderer.hpp"
#include "engine/render/GltfLoader.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MaterialFile.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Model.hpp"
#include "engine/render/NullRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/PostProcessVolume.hpp"
#include "engine/render/PrimitiveMesh.hpp"
#include "engine/render/QualityPresets.hpp"
#include "engine/render/RenderRegistration.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "engine/render/Window.hpp"
