"use client";

import { useState } from "react";
import { apiErrorMessage } from "@/shared/api";
import { registerThisComputer, type RegisteredDevice } from "@/shared/offline";
import { Button, Card, CardContent, CardHeader, CardTitle, Input, Label } from "@/ui";
import { DEVICE_NAME_MAX, SYNC_TEXTS } from "../texts";

export interface RegisterComputerCardProps {
  onRegistered: (device: RegisteredDevice) => void;
}

function nameProblem(name: string): string | null {
  const trimmed = name.trim();
  if (trimmed === "") return SYNC_TEXTS.registerNameRequired;
  if (trimmed.length > DEVICE_NAME_MAX) return SYNC_TEXTS.registerNameTooLong(DEVICE_NAME_MAX);
  return null;
}

// On the desktop, before this computer holds a device credential: an administrator or manager
// registers it under a name, and offline selling starts.
export function RegisterComputerCard({ onRegistered }: RegisterComputerCardProps) {
  const [name, setName] = useState("");
  const [error, setError] = useState<string | null>(null);
  const [running, setRunning] = useState(false);

  const submit = async () => {
    if (running) return;
    const problem = nameProblem(name);
    setError(problem);
    if (problem !== null) return;
    setRunning(true);
    try {
      onRegistered(await registerThisComputer(name));
    } catch (failure) {
      setError(apiErrorMessage(failure, SYNC_TEXTS.registerFailed));
    } finally {
      setRunning(false);
    }
  };

  return (
    <Card>
      <CardHeader>
        <CardTitle>{SYNC_TEXTS.registerTitle}</CardTitle>
      </CardHeader>
      <CardContent className="space-y-3">
        <p className="text-sm">{SYNC_TEXTS.registerIntro}</p>
        <form
          className="flex flex-col gap-1.5 sm:max-w-sm"
          onSubmit={(event) => {
            event.preventDefault();
            void submit();
          }}
        >
          <Label htmlFor="device-name">{SYNC_TEXTS.registerNameLabel}</Label>
          <Input id="device-name" value={name} placeholder={SYNC_TEXTS.registerNamePlaceholder} maxLength={DEVICE_NAME_MAX + 20} onChange={(event) => setName(event.target.value)} />
          {error !== null && (
            <p role="alert" className="text-sm text-status-rejected">
              {error}
            </p>
          )}
          <Button type="submit" className="mt-2 self-start" disabled={running}>
            {running ? SYNC_TEXTS.registering : SYNC_TEXTS.registerButton}
          </Button>
        </form>
      </CardContent>
    </Card>
  );
}
