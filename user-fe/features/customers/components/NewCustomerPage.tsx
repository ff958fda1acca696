"use client";

import { zodResolver } from "@hookform/resolvers/zod";
import Link from "next/link";
import { useRouter } from "next/navigation";
import { useState } from "react";
import { useForm } from "react-hook-form";
import type { CustomerType } from "@/shared/records";
import { routes } from "@/shared/routes";
import { Button, PageHeader } from "@/ui";
import { customersApi } from "../api";
import { customerFormSchema, customerSaveError, NEW_CUSTOMER_DEFAULTS, newCustomerBody, type CustomerFormValues } from "../rules";
import { CUSTOMER_TEXTS as T } from "../texts";
import { BackLink } from "./BackLink";
import { CustomerFormFields } from "./CustomerFormFields";
import { ErrorAlert } from "./ErrorAlert";

const FORM_ID = "new-customer-form";

export function NewCustomerPage() {
  const router = useRouter();
  const [error, setError] = useState<string | null>(null);
  const form = useForm<CustomerFormValues>({ resolver: zodResolver(customerFormSchema), defaultValues: NEW_CUSTOMER_DEFAULTS });
  const { errors, isSubmitting } = form.formState;
  const type = form.watch("type");

  const changeType = (next: CustomerType) => {
    form.setValue("type", next);
    setError(null);
    void form.trigger("document");
  };

  const save = form.handleSubmit(async (values) => {
    setError(null);
    try {
      await customersApi.createCustomer(newCustomerBody(values));
      router.push(routes.customers.list);
    } catch (failure) {
      setError(customerSaveError(failure, values.type));
    }
  });

  const saveButton = (
    <Button type="submit" form={FORM_ID} disabled={isSubmitting}>
      {isSubmitting ? T.saving : T.save}
    </Button>
  );

  return (
    <div className="space-y-4">
      <BackLink />
      <PageHeader title={T.newTitle} actions={saveButton} />
      <form id={FORM_ID} onSubmit={save} noValidate className="space-y-4">
        <ErrorAlert text={error} />
        <CustomerFormFields register={form.register} errors={errors} type={type} onTypeChange={changeType} />
        <div className="flex justify-end gap-2">
          <Button variant="secondary" asChild>
            <Link href={routes.customers.list}>{T.cancel}</Link>
          </Button>
          {saveButton}
        </div>
      </form>
    </div>
  );
}
