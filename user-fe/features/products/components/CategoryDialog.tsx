"use client";

import { zodResolver } from "@hookform/resolvers/zod";
import { useId } from "react";
import { useForm } from "react-hook-form";
import type { Category } from "@/shared/records";
import { Dialog, DialogBody, DialogHeader, FormDialogFooter, Input, Label, Textarea } from "@/ui";
import { categoryBody, categoryFormDefaults, categoryFormSchema, type CategoryFormValues } from "../catalogue-admin-rules";
import { CATEGORY_TEXTS as T } from "../catalogue-admin-texts";
import type { CategoryBody } from "../api";

export interface CategoryDialogProps {
  // Absent: a new category.
  category?: Category;
  error: string | null;
  onSave: (body: CategoryBody) => Promise<void>;
  onClose: () => void;
}

// Mounted only while open, so each opening starts from the record (or empty).
export function CategoryDialog({ category, error, onSave, onClose }: CategoryDialogProps) {
  const id = useId();
  const form = useForm<CategoryFormValues>({ resolver: zodResolver(categoryFormSchema), defaultValues: categoryFormDefaults(category) });
  const { errors, isSubmitting } = form.formState;
  const submit = form.handleSubmit((values) => onSave(categoryBody(values)));

  return (
    <Dialog open onClose={onClose}>
      <DialogHeader title={category ? T.editCategory : T.newCategory} onClose={onClose} />
      <form onSubmit={submit} noValidate>
        <DialogBody className="space-y-4">
          <div className="space-y-1.5">
            <Label htmlFor={`${id}-name`}>{T.name}</Label>
            <Input id={`${id}-name`} placeholder={T.namePlaceholder} aria-invalid={errors.name ? true : undefined} {...form.register("name")} />
            {errors.name && <p className="text-sm text-status-rejected">{errors.name.message}</p>}
          </div>
          <div className="space-y-1.5">
            <Label htmlFor={`${id}-description`}>{T.description}</Label>
            <Textarea id={`${id}-description`} placeholder={T.descriptionPlaceholder} {...form.register("description")} />
          </div>
        </DialogBody>
        <FormDialogFooter error={error} editing={category !== undefined} submitting={isSubmitting} texts={T} onCancel={onClose} />
      </form>
    </Dialog>
  );
}
