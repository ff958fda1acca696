"use client";

import { useState } from "react";
import type { AssetConfig } from "@/shared/records";
import { Button, Card, CardContent, CardDescription, CardHeader, CardTitle, Input, Label, Select } from "@/ui";
import type { SaveCompany } from "../hooks/useSettingsData";
import { ASSET_PRESET_LABELS, ASSET_PRESETS, assetConfigToSave } from "../rules";
import { SETTINGS_TEXTS as T } from "../texts";
import { KeyLabelListEditor } from "./KeyLabelListEditor";

type EditableText = "nounSingular" | "nounPlural" | "identifierLabel" | "descriptionLabel";

const TEXT_INPUTS: { key: EditableText; label: string; hint?: string }[] = [
  { key: "nounSingular", label: T.nounSingular },
  { key: "nounPlural", label: T.nounPlural },
  { key: "identifierLabel", label: T.identifier, hint: T.identifierHint },
  { key: "descriptionLabel", label: T.description, hint: T.descriptionHint },
];

// Built anew whenever the saved configuration changes, so the working copy starts from it.
export function AssetConfigEditor({ saved, save }: { saved: AssetConfig | null; save: SaveCompany }) {
  return <AssetConfigForm key={JSON.stringify(saved)} saved={saved} save={save} />;
}

function AssetConfigForm({ saved, save }: { saved: AssetConfig | null; save: SaveCompany }) {
  const [working, setWorking] = useState<AssetConfig>(saved ?? ASSET_PRESETS.none);
  const [saving, setSaving] = useState(false);
  const changed = JSON.stringify(assetConfigToSave(working)) !== JSON.stringify(saved ?? null);
  const presetValue = working.preset in ASSET_PRESETS ? working.preset : "none";

  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.assetCard}</CardTitle>
      </CardHeader>
      <CardContent className="flex flex-col gap-4">
        <div>
          <p className="text-sm font-medium">{T.assetTitle}</p>
          <CardDescription>{T.assetHint}</CardDescription>
        </div>
        <Select
          aria-label={T.assetKind}
          options={ASSET_PRESET_LABELS}
          value={presetValue}
          onChange={(event) => setWorking(ASSET_PRESETS[event.target.value as keyof typeof ASSET_PRESETS])}
        />
        {working.preset !== "none" && (
          <>
            <div className="grid gap-4 sm:grid-cols-2">
              {TEXT_INPUTS.map((input) => (
                <div key={input.key} className="flex flex-col gap-1.5">
                  <Label htmlFor={`settings-asset-${input.key}`}>{input.label}</Label>
                  <Input
                    id={`settings-asset-${input.key}`}
                    value={working[input.key]}
                    onChange={(event) => setWorking({ ...working, [input.key]: event.target.value })}
                  />
                  {input.hint && <p className="text-xs text-muted">{input.hint}</p>}
                </div>
              ))}
            </div>
            <div className="flex flex-col gap-2">
              <p className="text-sm font-medium">{T.otherFields}</p>
              <KeyLabelListEditor
                fields={working.fields}
                onChange={(fields) => setWorking({ ...working, fields })}
                separator="_"
                rowName={(field) => `${T.fieldLabel} ${field.key}`}
                newFieldLabel={T.newAssetField}
                newFieldPlaceholder={T.newAssetFieldPlaceholder}
              />
            </div>
          </>
        )}
        {changed && (
          <div className="flex justify-end">
            <Button
              type="button"
              disabled={saving}
              onClick={async () => {
                setSaving(true);
                const done = await save({ assetConfig: assetConfigToSave(working) });
                // A success rebuilds this form from the answer; a failure keeps the edits.
                if (!done) setSaving(false);
              }}
            >
              {saving ? T.saving : T.saveAsset}
            </Button>
          </div>
        )}
      </CardContent>
    </Card>
  );
}
