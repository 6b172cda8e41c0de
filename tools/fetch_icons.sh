#!/usr/bin/env bash
# Fetches the game-icons collection once with npm and writes the icons the art generator draws
# into tools/artgen/icons/, one SVG each, filled black (the generator tints them), with the
# collection's credits. The build itself never needs the network: the SVGs are committed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/tools/artgen/icons"
icons=(
  # troop combos
  crossbow bow-arrow barbed-spear halberd cavalry handheld-fan sparkling-sabre broadsword
  checked-shield sailboat spears yin-yang layered-armor
  # enemy kinds
  battle-axe bowman wizard-staff bandit horse-head elephant warlord-helmet
  # cards and interface
  crossed-swords dodging peach pointing power-lightning
)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm pack --silent @iconify-json/game-icons@1.2.4 >/dev/null && tar xzf iconify-json-game-icons-*.tgz)
mkdir -p "$out"
node - "$work/package" "$out" "${icons[@]}" <<'JS'
const fs = require("fs");
const [pkg, out, ...names] = process.argv.slice(2);
const set = JSON.parse(fs.readFileSync(`${pkg}/icons.json`, "utf8"));
const info = JSON.parse(fs.readFileSync(`${pkg}/info.json`, "utf8"));
const version = JSON.parse(fs.readFileSync(`${pkg}/package.json`, "utf8")).version;
for (const name of names) {
  const icon = set.icons[name];
  if (!icon) throw new Error(`no icon named ${name}`);
  const w = icon.width || set.width, h = icon.height || set.height;
  const body = icon.body.replace(/currentColor/g, "#000");
  fs.writeFileSync(`${out}/${name}.svg`,
    `<svg xmlns="http://www.w3.org/2000/svg" width="${w}" height="${h}" viewBox="0 0 ${w} ${h}">${body}</svg>\n`);
}
const credits = [
  "# Icon credits", "",
  `The SVG icons in this folder come from the ${info.name} collection (${info.author.url}),`,
  `taken from the npm package @iconify-json/game-icons ${version} by tools/fetch_icons.sh.`, "",
  `- Author, as the package states: ${info.author.name} (${info.author.url})`,
  `- Licence: ${info.license.title} (${info.license.spdx}), ${info.license.url}`, "",
  "Changes: the fill colour currentColor is replaced by black; the art generator tints each shape.", "",
  "Icons: " + names.join(", ") + ".", "",
].join("\n");
fs.writeFileSync(`${out}/CREDITS.md`, credits);
JS
echo "wrote ${#icons[@]} icons to $out"
