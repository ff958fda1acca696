"use client";

import { z } from "zod";
import { apiErrorMessage } from "@/shared/api";
import { authApi, useAuth } from "@/shared/session";
import { useToast } from "@/shared/store-context";
import { Card, CardContent, CardHeader, CardTitle, SchemaForm, type FormFieldConfig } from "@/ui";
import { SETTINGS_TEXTS as T } from "../texts";

const profileSchema = z.object({
  name: z.string().trim().min(1, T.nameRequired),
  email: z.email(T.emailInvalid),
  currentPassword: z.string(),
  newPassword: z.string(),
});

const PROFILE_FIELDS: readonly FormFieldConfig[] = [
  { name: "name", label: T.profileName },
  { name: "email", label: T.profileEmail, type: "email" },
  { name: "currentPassword", label: T.currentPassword, type: "password", placeholder: T.passwordPlaceholder },
  { name: "newPassword", label: T.newPassword, type: "password", placeholder: T.passwordPlaceholder },
];

// The signed-in user's name, e-mail and password. The passwords are sent once and not kept; the
// session keeps its user until the next sign-in.
export function ProfileTab({ onError }: { onError: (text: string | null) => void }) {
  const { user } = useAuth();
  const toast = useToast();
  if (!user) return null;
  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.profileTitle}</CardTitle>
      </CardHeader>
      <CardContent>
        <SchemaForm
          key={user.id}
          schema={profileSchema}
          defaultValues={{ name: user.name, email: user.email, currentPassword: "", newPassword: "" }}
          fields={PROFILE_FIELDS}
          columns={2}
          submitLabel={T.profileSubmit}
          onSubmit={async (values) => {
            onError(null);
            try {
              // Blank passwords are left out of the request by updateMe.
              await authApi.updateMe(values);
              toast(T.profileSaved);
            } catch (error) {
              onError(apiErrorMessage(error, T.profileFailed));
            }
          }}
        />
      </CardContent>
    </Card>
  );
}
