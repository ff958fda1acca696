"use client";

import { useEffect, useRef, useState } from "react";
import { ImageUploadField } from "@/features/products";
import type { CompanySettings } from "@/shared/records";
import { Card, CardContent, CardHeader, CardTitle, Label } from "@/ui";
import type { SaveCompany } from "../hooks/useSettingsData";
import { SETTINGS_TEXTS as T } from "../texts";

const PRODUCT_COLOUR = "#0F766E";

export function VisualIdentityCard({ company, save }: { company: CompanySettings; save: SaveCompany }) {
  const saved = company.primaryColor ?? PRODUCT_COLOUR;
  const [colour, setColour] = useState(saved);
  const colourRef = useRef<HTMLInputElement>(null);
  useEffect(() => setColour(saved), [saved]);

  // React's onChange follows every movement of the picker; the element's own change event comes
  // once, when the user commits a colour, and only that one is saved.
  useEffect(() => {
    const input = colourRef.current;
    if (!input) return;
    const commit = () => {
      if (input.value.toLowerCase() !== saved.toLowerCase()) void save({ primaryColor: input.value });
    };
    input.addEventListener("change", commit);
    return () => input.removeEventListener("change", commit);
  }, [saved, save]);

  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.visualIdentity}</CardTitle>
      </CardHeader>
      <CardContent className="grid gap-6 sm:grid-cols-2">
        <div className="flex flex-col gap-2">
          <p className="text-sm font-medium">{T.logoTitle}</p>
          <ImageUploadField
            value={company.logoUrl}
            category="company"
            label={T.logoLabel}
            fit="contain"
            onChange={async (fileId) => {
              await save({ logoFileId: fileId });
            }}
          />
          <p className="text-xs text-muted">{T.logoHint}</p>
        </div>
        <div className="flex flex-col gap-2">
          <Label htmlFor="settings-primary-colour">{T.colourTitle}</Label>
          <div className="flex items-center gap-3">
            <input
              ref={colourRef}
              id="settings-primary-colour"
              type="color"
              value={colour}
              onChange={(event) => setColour(event.target.value)}
              className="h-10 w-16 cursor-pointer rounded border border-border bg-surface"
            />
            <span className="font-mono text-sm">{colour}</span>
          </div>
          <p className="text-xs text-muted">{T.colourHint}</p>
        </div>
      </CardContent>
    </Card>
  );
}
