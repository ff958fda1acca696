"use client";

import { Search } from "lucide-react";
import type { KeyboardEvent, Ref } from "react";
import { cn } from "@/shared/format";
import { Input, Label, Switch } from "@/ui";
import { POS_TEXTS } from "../texts";

export interface ScanFeedback {
  kind: "success" | "error";
  message: string;
}

export interface PosSearchBarProps {
  inputRef: Ref<HTMLInputElement>;
  search: string;
  onSearchChange: (text: string) => void;
  onEnter: () => void;
  scannerMode: boolean;
  onScannerModeChange: (on: boolean) => void;
  feedback: ScanFeedback | null;
}

export function PosSearchBar({ inputRef, search, onSearchChange, onEnter, scannerMode, onScannerModeChange, feedback }: PosSearchBarProps) {
  function keyDown(event: KeyboardEvent<HTMLInputElement>) {
    if (event.key !== "Enter") return;
    event.preventDefault();
    onEnter();
  }
  return (
    <div className="space-y-2">
      <div className="flex flex-wrap items-center gap-3">
        <div className="relative min-w-64 flex-1">
          <Search aria-hidden="true" className="pointer-events-none absolute left-3 top-1/2 size-4 -translate-y-1/2 text-muted" />
          <Input
            ref={inputRef}
            aria-label={scannerMode ? POS_TEXTS.scannerPlaceholder : POS_TEXTS.searchPlaceholder}
            className="pl-9"
            value={search}
            placeholder={scannerMode ? POS_TEXTS.scannerPlaceholder : POS_TEXTS.searchPlaceholder}
            onChange={(event) => onSearchChange(event.target.value)}
            onKeyDown={keyDown}
            autoComplete="off"
          />
        </div>
        <div className="flex items-center gap-2">
          <Switch id="pos-scanner-mode" checked={scannerMode} onCheckedChange={onScannerModeChange} aria-label={POS_TEXTS.scannerLabel} />
          <Label htmlFor="pos-scanner-mode">{POS_TEXTS.scannerLabel}</Label>
        </div>
      </div>
      {feedback && (
        <p role="status" className={cn("text-sm", feedback.kind === "error" ? "text-status-rejected" : "text-status-authorized")}>
          {feedback.message}
        </p>
      )}
      <p className="flex flex-wrap gap-3 text-xs text-muted">
        {POS_TEXTS.shortcuts.map(([key, label]) => (
          <span key={key}>
            <kbd className="rounded border border-border px-1 font-mono">{key}</kbd> {label}
          </span>
        ))}
      </p>
    </div>
  );
}
