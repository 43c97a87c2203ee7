#!/usr/bin/env python3
"""Moves code and data files to the engine's current names.

The engine renamed its lifecycle hooks, several types and a few functions so that each says what
it does here. Run this on a checkout, or on a folder of scene, prefab and material files, to
update them:

    tools/rename_engine_terms.py [PATH ...]      (default: the repository's tracked files)

It rewrites whole identifiers only (a name inside a longer one, such as a member called
`_shakeTweener`, is left alone), renames the files whose names
carry an old name, and prints what it changed. Running it twice changes nothing the second time.
"""
import os
import re
import subprocess
import sys

# Longer names first: a rule never sees text that an earlier rule produced as its input.
RENAMES = [
    # Lifecycle hooks.
    ("FixedUpdate", "OnPhysicsStep"),
    ("LateUpdate", "OnAfterFrame"),
    ("OnTriggerEnter", "OnTriggerBegin"),
    ("OnTriggerStay", "OnTriggerInside"),
    ("OnTriggerExit", "OnTriggerEnd"),
    ("OnParticleCollision", "OnParticleHit"),
    ("OnApplicationPause", "OnAppPause"),
    ("OnApplicationQuit", "OnAppQuit"),
    ("playOnAwake", "playOnCreate"),
    ("_pendingAwake", "_pendingCreate"),
    ("toAwaken", "toCreate"),
    ("Awaken", "RunCreate"),
    ("_awoken", "_created"),
    ("Awakes", "OnCreates"),
    ("Awake", "OnCreate"),
    # Types.
    ("Mathf", "Scalar"),
    ("ToColor32", "ToRgba8"),
    ("Color32", "Rgba8"),
    ("RectTransform", "RectLayout"),
    ("CanvasGroup", "FadeGroup"),
    ("MeshFilter", "MeshSource"),
    ("SkinnedMeshRenderer", "BlendShapeRenderer"),
    ("NavMeshAgent", "NavigationAgent"),
    ("NavMeshHit", "NavigationPoint"),
    ("SamplePosition", "NearestPoint"),
    ("RaycastHit", "RayHit"),
    ("ParticleCollisionEvent", "ParticleHitPoint"),
    ("OverlapSphere", "SphereOverlap"),
    ("Linecast", "LineTest"),
    ("CompareTag", "HasTag"),
    ("Tweener", "TweenHandle"),
    ("ExecutionOrderOf", "HookOrderOf"),
    ("ExecutionOrder", "HookOrder"),
    ("Vector2Int", "IntVector2"),
    ("Matrix4x4", "Matrix4"),
    # Functions.
    ("GetComponentsInChildren", "FindComponentsInSubtree"),
    ("GetComponentInChildren", "FindComponentInSubtree"),
    ("GetComponentInParent", "FindComponentInParents"),
    ("GetComponents", "FindComponents"),
    ("GetComponent", "FindComponent"),
    ("AddComponent", "AttachComponent"),
    ("Instantiate", "Copy"),
    ("SmoothDamp", "DampTowards"),
    ("SetEase", "WithEase"),
    ("SetLoops", "WithLoops"),
    ("AppendInterval", "AppendWait"),
    ("AppendCallback", "AppendCall"),
    ("LoadSceneNow", "OpenSceneNow"),
    ("LoadScene", "RequestScene"),
]

# Names that sit inside a longer camel-case word whose left neighbour is a lower-case letter.
COMPOUNDS = [
    ("RunLateUpdate", "RunAfterFrame"),
    ("RunFixedUpdate", "RunPhysicsStep"),
    ("VectorSmoothDamp", "VectorDampTowards"),
    ("InExecutionOrder", "InHookOrder"),
    ("EveryAwake", "EveryOnCreate"),
    ("ItsAwake", "ItsOnCreate"),
    ("NoAwake", "NoOnCreate"),
    ("AndAwake", "AndCreated"),
    ("BatchAwakes", "BatchCreates"),
]

# The per-frame and start hooks keep their plain words elsewhere (a stopwatch starts, a session
# starts): only the hook's own declarations, definitions and calls change.
HOOK_FORMS = [
    (r"\bvirtual void Start\(\)", "virtual void OnStart()"),
    (r"\bvirtual void Update\(\)", "virtual void OnFrame()"),
    (r"\bvoid Start\(\) override", "void OnStart() override"),
    (r"\bvoid Update\(\) override", "void OnFrame() override"),
    (r"\bvoid (?!Stopwatch::)(\w+)::Start\(\) \{", r"void \1::OnStart() {"),
    (r"\bvoid (\w+)::Update\(\) \{", r"void \1::OnFrame() {"),
    (r"component->Start\(\)", "component->OnStart()"),
    (r"component\.Update\(\)", "component.OnFrame()"),
    (r"job->Update\(\)", "job->OnFrame()"),
    (r'"Start", \[', '"OnStart", ['),
    (r'"Update", \[', '"OnFrame", ['),
    # A tween's chained settings read as one phrase: Move(...).WithEase(e).WithDelay(d).WhenDone(f).
    (r"\.SetDelay\(", ".WithDelay("),
    (r"\.OnComplete\(", ".WhenDone("),
    (r"\b(TweenHandle|Sequence)( |::)SetDelay\(", r"\1\2WithDelay("),
    (r"\b(TweenHandle|Sequence)( |::)OnComplete\(", r"\1\2WhenDone("),
]

TEXT_SUFFIXES = {".h", ".cpp", ".json", ".md", ".py", ".sh", ".txt", ".supp", ".glsl"}


# Whole identifiers only: a library's own longer name (a glTF reader's GetComponentSizeInBytes)
# is not ours to rename.
def word(name):
    return re.compile(r"(?<![A-Za-z0-9_])" + re.escape(name) + r"(?![A-Za-z0-9_])")


RULES = [(re.compile(re.escape(old)), new) for old, new in COMPOUNDS]
RULES += [(word(old), new) for old, new in RENAMES]
HOOKS = [(re.compile(pattern), replacement) for pattern, replacement in HOOK_FORMS]


def migrate_text(text, is_code):
    for pattern, replacement in RULES:
        text = pattern.sub(replacement, text)
    if is_code:
        for pattern, replacement in HOOKS:
            text = pattern.sub(replacement, text)
    return text


def migrate_name(path):
    folder, name = os.path.split(path)
    return os.path.join(folder, migrate_text(name, False))


def files_under(paths):
    if not paths:
        listed = subprocess.run(["git", "ls-files"], check=True, capture_output=True, text=True)
        return [p for p in listed.stdout.splitlines() if os.path.isfile(p)]
    found = []
    for path in paths:
        if os.path.isdir(path):
            for root, _, names in os.walk(path):
                found.extend(os.path.join(root, n) for n in names)
        else:
            found.append(path)
    return found


def main(argv):
    own = os.path.abspath(__file__)
    changed = 0
    for path in files_under(argv[1:]):
        if os.path.abspath(path) == own or os.path.splitext(path)[1] not in TEXT_SUFFIXES | {""}:
            continue
        try:
            with open(path, encoding="utf-8") as f:
                text = f.read()
        except (UnicodeDecodeError, IsADirectoryError):
            continue
        new_text = migrate_text(text, path.endswith((".h", ".cpp")))
        new_path = migrate_name(path)
        if new_text != text:
            with open(path, "w", encoding="utf-8") as f:
                f.write(new_text)
        if new_path != path:
            if os.path.isdir(".git") or subprocess.run(
                    ["git", "rev-parse"], capture_output=True).returncode == 0:
                subprocess.run(["git", "mv", path, new_path], check=False, capture_output=True)
            if os.path.exists(path):
                os.rename(path, new_path)
        if new_text != text or new_path != path:
            changed += 1
            print(f"{path}" + (f" -> {new_path}" if new_path != path else ""))
    print(f"{changed} files changed", file=sys.stderr)


if __name__ == "__main__":
    main(sys.argv)
